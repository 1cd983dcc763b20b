/*
 * Sets up the collision component's rows on top of the shape component it derives from, and
 * exposes two of them through getters. Both constructors use the same table: a new component
 * creates its attributes from it, and a copy binds them again after the base copy.
 */
#include "model/components/physics/QVModelComponentCollision.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

// Enabled is an input port and Collide an output port, while Affected Asset alone is marked
// overridable.
const QVAttributeRow QVModelComponentCollision::kAttributes[] = {
    {"Enabled", &QVModelComponentCollision::enabled_, QVPort::Input},
    {"Affected Asset", &QVModelComponentCollision::affectedAsset_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Collide", &QVModelComponentCollision::collide_, QVPort::Output},
    {"Fixed Rotation", &QVModelComponentCollision::fixedRotation_},
};

QVModelComponentCollision::QVModelComponentCollision(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentCollision::QVModelComponentCollision(const QVModelComponentCollision& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentCollision::affectedAsset() const { return affectedAsset_->value(); }
bool QVModelComponentCollision::fixedRotation() const { return fixedRotation_->value(); }
