/*
 * Gives the physics move component an enabled input, a direction flag, two velocity inputs and a
 * duration, and reads all but the enabled flag through getters. A new component creates its
 * attributes from the rows, and a copy binds them again after the base copy.
 */
#include "model/components/physics/QVModelComponentPhysics3DMove.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeVector3D.h"

// No row gives a default or a range, so Duration is not held to non-negative values here.
const QVAttributeRow QVModelComponentPhysics3DMove::kAttributes[] = {
    {"Enabled", &QVModelComponentPhysics3DMove::enabled_, QVPort::Input},
    {"Affected Direction", &QVModelComponentPhysics3DMove::affectedDirection_},
    {"Linear Velocity", &QVModelComponentPhysics3DMove::linearVelocity_, QVPort::Input},
    {"Angular Velocity", &QVModelComponentPhysics3DMove::angularVelocity_, QVPort::Input},
    {"Duration", &QVModelComponentPhysics3DMove::duration_},
};

QVModelComponentPhysics3DMove::QVModelComponentPhysics3DMove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentPhysics3DMove::QVModelComponentPhysics3DMove(const QVModelComponentPhysics3DMove& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec3 QVModelComponentPhysics3DMove::linearVelocity() const { return linearVelocity_->value(); }
engine::Vec3 QVModelComponentPhysics3DMove::angularVelocity() const { return angularVelocity_->value(); }
float QVModelComponentPhysics3DMove::duration() const { return duration_->value(); }
bool QVModelComponentPhysics3DMove::affectedDirection() const { return affectedDirection_->value(); }
