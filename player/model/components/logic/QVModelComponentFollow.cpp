/*
 * Defines the follow component's table and getters. "Copies" is a float input port, while "Model
 * To Copy" and "Space" are settings without a port. The getters read the stored values, and
 * copies() converts the float to an int.
 */
#include "model/components/logic/QVModelComponentFollow.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentFollow::kAttributes[] = {
    {"Model To Copy", &QVModelComponentFollow::modelToCopy_},
    {"Copies", &QVModelComponentFollow::copies_, QVPort::Input},
    {"Space", &QVModelComponentFollow::space_},
};

QVModelComponentFollow::QVModelComponentFollow(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentFollow::QVModelComponentFollow(const QVModelComponentFollow& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentFollow::modelToCopy() const { return modelToCopy_->value(); }
float QVModelComponentFollow::space() const { return space_->value(); }
// A received 2.9 gives 2 copies and -1.5 gives -1; no lower bound is applied.
int QVModelComponentFollow::copies() const { return static_cast<int>(copies_->value()); }
