/*
 * Backs the jump settings of a 2D object with attributes listed in one table: points, numbers and
 * flags, an event choice, and references to a polygon, two animations and two sounds. The name
 * constructor calls createAll over the table and then gives the collision shape a placeholder
 * polygon. The copy constructor only binds the table after copying the base. When connections are
 * unpacked, a shape linked by the data takes the placeholder's place. Value getters return
 * value(); reference getters return model() as a shared pointer.
 */
#include "model/components/movement/QVBaseModelComponentIsoJump.h"

#include "model/attributes/QVAttributeBool.h"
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

// The rows give Jump Velocity (0, 50), Jump Gravity (0, 100), Jump Speed 1.0, Jump Duration 0.75,
// Jump Timeout 0.25 and Jump Count 1.0; the rest give no value. The row named Syncronize Animation
// binds synchronizeAnimation_.
const QVAttributeRow QVBaseModelComponentIsoJump::kAttributes[] = {
    {"Jump Velocity", &QVBaseModelComponentIsoJump::jumpVelocity_, engine::Vec2(0.0f, 50.0f)},
    {"Jump Gravity", &QVBaseModelComponentIsoJump::jumpGravity_, engine::Vec2(0.0f, 100.0f)},
    {"Jump Speed", &QVBaseModelComponentIsoJump::jumpSpeed_, 1.0},
    {"Jump Duration", &QVBaseModelComponentIsoJump::jumpDuration_, 0.75},
    {"Jump Timeout", &QVBaseModelComponentIsoJump::jumpTimeout_, 0.25},
    {"Jump Count", &QVBaseModelComponentIsoJump::jumpCount_, 1.0},
    {"Continuous Jump", &QVBaseModelComponentIsoJump::continuousJump_},
    {"Activate On Release", &QVBaseModelComponentIsoJump::activateOnRelease_},
    {"Event", &QVBaseModelComponentIsoJump::event_},
    {"Syncronize Animation", &QVBaseModelComponentIsoJump::synchronizeAnimation_},
    {"Collision Shape", &QVBaseModelComponentIsoJump::collisionShape_},
    {"Animation", &QVBaseModelComponentIsoJump::animation_},
    {"Ground", &QVBaseModelComponentIsoJump::ground_},
    {"Jump Sound", &QVBaseModelComponentIsoJump::jumpSound_},
    {"Double Jump Sound", &QVBaseModelComponentIsoJump::doubleJumpSound_},
};

QVBaseModelComponentIsoJump::QVBaseModelComponentIsoJump(const std::string& name) : QVModelComponent(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // Must follow createAll, because collisionShape_ is nullptr before it and this line
    // dereferences it. Only this constructor calls givePlaceholderShape; the copy constructor does
    // not.
    givePlaceholderShape(*collisionShape_);
}

QVBaseModelComponentIsoJump::QVBaseModelComponentIsoJump(const QVBaseModelComponentIsoJump& source) : QVModelComponent(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec2 QVBaseModelComponentIsoJump::jumpVelocity() const { return jumpVelocity_->value(); }
engine::Vec2 QVBaseModelComponentIsoJump::jumpGravity() const { return jumpGravity_->value(); }
float QVBaseModelComponentIsoJump::jumpSpeed() const { return jumpSpeed_->value(); }
float QVBaseModelComponentIsoJump::jumpDuration() const { return jumpDuration_->value(); }
float QVBaseModelComponentIsoJump::jumpTimeout() const { return jumpTimeout_->value(); }
float QVBaseModelComponentIsoJump::jumpCount() const { return jumpCount_->value(); }
bool QVBaseModelComponentIsoJump::continuousJump() const { return continuousJump_->value(); }
bool QVBaseModelComponentIsoJump::activateOnRelease() const { return activateOnRelease_->value(); }
const std::string& QVBaseModelComponentIsoJump::event() const { return event_->value(); }
bool QVBaseModelComponentIsoJump::synchronizeAnimation() const { return synchronizeAnimation_->value(); }
// Passes this component, the collision shape attribute and the packed map to the same helper that
// QVBaseModelComponentMove uses, so both classes handle the placeholder alike.
void QVBaseModelComponentIsoJump::unpackConnections(const QVMessagePackMap& map) {
    unpackConnectionsDroppingPlaceholder(*this, *collisionShape_, map);
}

// The reference getters return the attribute's model() as a shared pointer, where the value
// getters above return value().
std::shared_ptr<QVModelPolygon> QVBaseModelComponentIsoJump::collisionShape() const { return collisionShape_->model(); }
std::shared_ptr<QVModelAnimation> QVBaseModelComponentIsoJump::animation() const { return animation_->model(); }
std::shared_ptr<QVModelAnimation> QVBaseModelComponentIsoJump::ground() const { return ground_->model(); }
std::shared_ptr<QVModelSound> QVBaseModelComponentIsoJump::jumpSound() const { return jumpSound_->model(); }
std::shared_ptr<QVModelSound> QVBaseModelComponentIsoJump::doubleJumpSound() const { return doubleJumpSound_->model(); }
