/*
 * Keeps a 2D character's gameplay constants as attribute objects listed in one static table, which
 * ties each display name to its pointer field and, in some rows, to a value. The constructor from
 * a name builds QVModelComponent and then passes the table to createAll. The copy constructor
 * builds QVModelComponent from the source and passes the same table to bindAll. Every getter
 * dereferences its field without a check and returns the attribute's value() as is, so every field
 * must have a row in the table.
 */
#include "model/components/movement/QVBaseModelComponentCharacterGameplaySettings.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"

// Each row's value matches its field's type: Max Speed (27, 0), Bounce Force (0, 50) and Air Drag
// (1, 1) are points; Jump Timeout 0.25, Ground Threshold 0.01 and Rotation Drag 1.0 are numbers;
// Forced Movement is true. The other nine rows carry no value.
const QVAttributeRow QVBaseModelComponentCharacterGameplaySettings::kAttributes[] = {
    {"Max Speed", &QVBaseModelComponentCharacterGameplaySettings::maxSpeed_, engine::Vec2(27.0f, 0.0f)},
    {"Bounce Force", &QVBaseModelComponentCharacterGameplaySettings::bounceForce_, engine::Vec2(0.0f, 50.0f)},
    {"Jump Force", &QVBaseModelComponentCharacterGameplaySettings::jumpForce_},
    {"Jump Timeout", &QVBaseModelComponentCharacterGameplaySettings::jumpTimeout_, 0.25},
    {"Jump Counter", &QVBaseModelComponentCharacterGameplaySettings::jumpCounter_},
    {"Ground Threshold", &QVBaseModelComponentCharacterGameplaySettings::groundThreshold_, 0.01},
    {"Jump From Ground", &QVBaseModelComponentCharacterGameplaySettings::jumpFromGround_},
    {"Left Lean Force", &QVBaseModelComponentCharacterGameplaySettings::leftLeanForce_},
    {"Right Lean Force", &QVBaseModelComponentCharacterGameplaySettings::rightLeanForce_},
    {"Platform Friction", &QVBaseModelComponentCharacterGameplaySettings::platformFriction_},
    {"Rotation Drag", &QVBaseModelComponentCharacterGameplaySettings::rotationDrag_, 1.0},
    {"Air Drag", &QVBaseModelComponentCharacterGameplaySettings::airDrag_, engine::Vec2(1.0f, 1.0f)},
    {"Direct Movement", &QVBaseModelComponentCharacterGameplaySettings::directMovement_},
    {"Forced Movement", &QVBaseModelComponentCharacterGameplaySettings::forcedMovement_, true},
    {"Fixed Rotation", &QVBaseModelComponentCharacterGameplaySettings::fixedRotation_},
    {"Image Direction", &QVBaseModelComponentCharacterGameplaySettings::imageDirection_},
};

QVBaseModelComponentCharacterGameplaySettings::QVBaseModelComponentCharacterGameplaySettings(const std::string& name) : QVModelComponent(name) {
    // Nothing else runs in this constructor, so every pointer field is still nullptr when this
    // call starts.
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelComponentCharacterGameplaySettings::QVBaseModelComponentCharacterGameplaySettings(const QVBaseModelComponentCharacterGameplaySettings& source) : QVModelComponent(source) {
    // The copy uses bindAll instead of createAll over the same table as the name constructor, so
    // both paths walk the same rows in the same order.
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec2 QVBaseModelComponentCharacterGameplaySettings::maxSpeed() const { return maxSpeed_->value(); }
engine::Vec2 QVBaseModelComponentCharacterGameplaySettings::bounceForce() const { return bounceForce_->value(); }
engine::Vec2 QVBaseModelComponentCharacterGameplaySettings::jumpForce() const { return jumpForce_->value(); }
float QVBaseModelComponentCharacterGameplaySettings::jumpTimeout() const { return jumpTimeout_->value(); }
// jumpCounter is returned as a float because its attribute is a QVAttributeFloat.
float QVBaseModelComponentCharacterGameplaySettings::jumpCounter() const { return jumpCounter_->value(); }
float QVBaseModelComponentCharacterGameplaySettings::groundThreshold() const { return groundThreshold_->value(); }
bool QVBaseModelComponentCharacterGameplaySettings::jumpFromGround() const { return jumpFromGround_->value(); }
float QVBaseModelComponentCharacterGameplaySettings::leftLeanForce() const { return leftLeanForce_->value(); }
float QVBaseModelComponentCharacterGameplaySettings::rightLeanForce() const { return rightLeanForce_->value(); }
float QVBaseModelComponentCharacterGameplaySettings::platformFriction() const { return platformFriction_->value(); }
float QVBaseModelComponentCharacterGameplaySettings::rotationDrag() const { return rotationDrag_->value(); }
engine::Vec2 QVBaseModelComponentCharacterGameplaySettings::airDrag() const { return airDrag_->value(); }
bool QVBaseModelComponentCharacterGameplaySettings::directMovement() const { return directMovement_->value(); }
bool QVBaseModelComponentCharacterGameplaySettings::forcedMovement() const { return forcedMovement_->value(); }
bool QVBaseModelComponentCharacterGameplaySettings::fixedRotation() const { return fixedRotation_->value(); }
bool QVBaseModelComponentCharacterGameplaySettings::imageDirection() const { return imageDirection_->value(); }
