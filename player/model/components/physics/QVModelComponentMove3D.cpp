/*
 * Gives the move component a force, two vector inputs and a direction flag, and reads the force
 * and the flag back. The one row table drives both constructors.
 */
#include "model/components/physics/QVModelComponentMove3D.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeVector3D.h"

// Force starts at 10.0; the other rows give no default, and only Position and Rotation are input
// ports.
const QVAttributeRow QVModelComponentMove3D::kAttributes[] = {
    {"Force", &QVModelComponentMove3D::force_, 10.0},
    {"Position", &QVModelComponentMove3D::position_, QVPort::Input},
    {"Rotation", &QVModelComponentMove3D::rotation_, QVPort::Input},
    {"Affected Direction", &QVModelComponentMove3D::affectedDirection_},
};

QVModelComponentMove3D::QVModelComponentMove3D(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentMove3D::QVModelComponentMove3D(const QVModelComponentMove3D& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentMove3D::force() const { return force_->value(); }
bool QVModelComponentMove3D::affectedDirection() const { return affectedDirection_->value(); }
