/*
 * Defines the level-path component's four vector attributes: "Position" and "Rotation" as input
 * ports and "Position Out" and "Rotation Out" as output ports. The named constructor creates them,
 * and the copy constructor binds them from one table.
 */
#include "model/components/logic/QVModelComponentLevelPath.h"

#include "model/attributes/QVAttributeVector3D.h"

const QVAttributeRow QVModelComponentLevelPath::kAttributes[] = {
    {"Position", &QVModelComponentLevelPath::position_, QVPort::Input},
    {"Rotation", &QVModelComponentLevelPath::rotation_, QVPort::Input},
    {"Position Out", &QVModelComponentLevelPath::positionOut_, QVPort::Output},
    {"Rotation Out", &QVModelComponentLevelPath::rotationOut_, QVPort::Output},
};

QVModelComponentLevelPath::QVModelComponentLevelPath(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentLevelPath::QVModelComponentLevelPath(const QVModelComponentLevelPath& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
