/*
 * Backs a movement component with one attribute table. It holds references to a collision polygon,
 * an animation and a sound, two activation flags, linear and angular velocities that may be empty,
 * string choices for operation, event and affected asset, and a timeout. The name constructor
 * passes the table to createAll and then gives the collision shape a placeholder. The copy
 * constructor binds the table after copying the base. unpackConnections lets a linked shape
 * replace the placeholder. The has… getters report whether the velocity attributes are empty.
 */
#include "model/components/movement/QVBaseModelComponentMove.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVLeadingNumber.h"
#include "model/components/movement/QVPlaceholderShape.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/shapes/QVModelPolygon.h"

// Only the two velocity rows go past the field pointer: two empty braces, QVVariance::No,
// QVPort::None and the flags MayBeEmpty | Empty. These are the attributes whose emptiness the has…
// getters query.
const QVAttributeRow QVBaseModelComponentMove::kAttributes[] = {
    {"Collision Shape", &QVBaseModelComponentMove::collisionShape_},
    {"Animation", &QVBaseModelComponentMove::animation_},
    {"Sound", &QVBaseModelComponentMove::sound_},
    {"Activate On Release", &QVBaseModelComponentMove::activateOnRelease_},
    {"Forced Switch Button", &QVBaseModelComponentMove::forcedSwitchButton_},
    {"Linear Velocity", &QVBaseModelComponentMove::linearVelocity_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty},
    {"Angular Velocity", &QVBaseModelComponentMove::angularVelocity_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty},
    {"Mathematical Operation", &QVBaseModelComponentMove::mathematicalOperation_},
    {"Event", &QVBaseModelComponentMove::event_},
    {"Affected asset", &QVBaseModelComponentMove::affectedAsset_},
    {"Timeout", &QVBaseModelComponentMove::timeout_},
};

QVBaseModelComponentMove::QVBaseModelComponentMove(const std::string& name) : QVModelComponent(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // Must follow createAll, because collisionShape_ is nullptr until then and this line
    // dereferences it; the copy constructor does not call it.
    givePlaceholderShape(*collisionShape_);
}

QVBaseModelComponentMove::QVBaseModelComponentMove(const QVBaseModelComponentMove& source) : QVModelComponent(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelComponentMove::unpackConnections(const QVMessagePackMap& map) {
    // Uses the same placeholder helper as QVBaseModelComponentIsoJump.
    unpackConnectionsDroppingPlaceholder(*this, *collisionShape_, map);
}

std::shared_ptr<QVModelPolygon> QVBaseModelComponentMove::collisionShape() const { return collisionShape_->model(); }
std::shared_ptr<QVModelAnimation> QVBaseModelComponentMove::animation() const { return animation_->model(); }
std::shared_ptr<QVModelSound> QVBaseModelComponentMove::sound() const { return sound_->model(); }
bool QVBaseModelComponentMove::activateOnRelease() const { return activateOnRelease_->value(); }
bool QVBaseModelComponentMove::forcedSwitchButton() const { return forcedSwitchButton_->value(); }
// Returns value() without checking emptiness; callers that must tell an empty axis from a set one
// use hasLinearVelocityX or hasLinearVelocityY.
engine::Vec2 QVBaseModelComponentMove::linearVelocity() const { return linearVelocity_->value(); }
float QVBaseModelComponentMove::angularVelocity() const { return angularVelocity_->value(); }
const std::string& QVBaseModelComponentMove::mathematicalOperation() const { return mathematicalOperation_->value(); }
const std::string& QVBaseModelComponentMove::event() const { return event_->value(); }
float QVBaseModelComponentMove::timeout() const { return timeout_->value(); }
// The result is true when the X part is set, or when the attribute has no empty state at all. For
// example, hasEmpty() true with isXEmpty() true gives false, while hasEmpty() false gives true
// whatever isXEmpty() returns.
bool QVBaseModelComponentMove::hasLinearVelocityX() const { return !linearVelocity_->isXEmpty() || !linearVelocity_->hasEmpty(); }
bool QVBaseModelComponentMove::hasLinearVelocityY() const { return !linearVelocity_->isYEmpty() || !linearVelocity_->hasEmpty(); }
// Unlike the linear checks, this asks only isEmpty() and does not consult hasEmpty().
bool QVBaseModelComponentMove::hasAngularVelocity() const { return !angularVelocity_->isEmpty(); }
int QVBaseModelComponentMove::affectedAsset() const { return leadingNumber<int>(affectedAsset_->value()); }
