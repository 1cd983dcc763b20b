/*
 * Declares the base component for a character's gameplay constants. Sixteen getters each read one
 * attribute object through a private pointer field, and a static kAttributes table ties those
 * fields to named rows. The constructors hand that table to createAll or bindAll, so a new setting
 * needs a field, a row and a getter together. QVModelComponentCharacterGameplaySettings derives
 * from this class through QVModelIdentity.
 */
#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributePoint;

// Gameplay constants of a 2D character, loaded into the run-time gameplay settings.
class QVBaseModelComponentCharacterGameplaySettings : public QVModelComponent {
public:
    explicit QVBaseModelComponentCharacterGameplaySettings(const std::string& name);
    QVBaseModelComponentCharacterGameplaySettings(const QVBaseModelComponentCharacterGameplaySettings& source);

    engine::Vec2 maxSpeed() const;
    engine::Vec2 bounceForce() const;
    engine::Vec2 jumpForce() const;
    float jumpTimeout() const;
    float jumpCounter() const;
    float groundThreshold() const;
    bool jumpFromGround() const;
    float leftLeanForce() const;
    float rightLeanForce() const;
    float platformFriction() const;
    float rotationDrag() const;
    engine::Vec2 airDrag() const;
    bool directMovement() const;
    bool forcedMovement() const;
    bool fixedRotation() const;
    bool imageDirection() const;

private:
    // Holds one row per pointer field below; both constructors pass it to QVAttributeRow.
    static const QVAttributeRow kAttributes[];

    // QVAttributePoint fields back the Vec2 getters, QVAttributeFloat fields the float getters and
    // QVAttributeBool fields the bool getters.
    QVAttributePoint* maxSpeed_ = nullptr;
    QVAttributePoint* bounceForce_ = nullptr;
    QVAttributePoint* jumpForce_ = nullptr;
    QVAttributeFloat* jumpTimeout_ = nullptr;
    QVAttributeFloat* jumpCounter_ = nullptr;
    QVAttributeFloat* groundThreshold_ = nullptr;
    QVAttributeBool* jumpFromGround_ = nullptr;
    QVAttributeFloat* leftLeanForce_ = nullptr;
    QVAttributeFloat* rightLeanForce_ = nullptr;
    QVAttributeFloat* platformFriction_ = nullptr;
    QVAttributeFloat* rotationDrag_ = nullptr;
    QVAttributePoint* airDrag_ = nullptr;
    QVAttributeBool* directMovement_ = nullptr;
    QVAttributeBool* forcedMovement_ = nullptr;
    QVAttributeBool* fixedRotation_ = nullptr;
    QVAttributeBool* imageDirection_ = nullptr;
};
