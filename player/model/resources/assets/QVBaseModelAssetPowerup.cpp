#include "model/resources/assets/QVBaseModelAssetPowerup.h"

#include "model/QVNumericConversion.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "screens/QVPGameplaySettings.h"

const std::array<QVAttributeRow, QVBaseModelAssetPowerup::kAttributeCount> QVBaseModelAssetPowerup::kAttributes = {{
    {"Idle Animation", "QVAttributeAnimation"},
    {"Powerup Type", "QVAttributeStringList"},
    {"Start Animation", "QVAttributeAnimation"},
    {"Animation Placement", "QVAttributeStringList"},
    {"Animation Behaviour", "QVAttributeStringList"},
    {"Idle Sound", "QVAttributeSound"},
    {"Start Sound", "QVAttributeSound"},
    {"End Sound", "QVAttributeSound"},
    {"Reward Coins", "QVAttributeFloat"},
    {"Show coin reward", "QVAttributeBool"},
    {"Reward Points", "QVAttributeFloat"},
    {"Show points reward", "QVAttributeBool"},
    {"Duration", "QVAttributeFloat"},
    {"Appearance Chance", "QVAttributeFloat"},
    {"Camera Shake", "QVAttributeFloat"},
    {"Camera Flash", "QVAttributeFloat"},
    {"Max Speed", "QVAttributePoint"},
    {"Gravity", "QVAttributePoint"},
    {"Jump Force", "QVAttributePoint"},
    {"Jump Counter", "QVAttributeFloat"},
    {"Jump Timeout", "QVAttributeFloat"},
    {"Ground Threshold", "QVAttributeFloat"},
    {"Jump From Ground", "QVAttributeBool"},
    {"Right Lean Force", "QVAttributeFloat"},
    {"Left Lean Force", "QVAttributeFloat"},
    {"Game Speed Min", "QVAttributeFloat"},
    {"Game Speed Max", "QVAttributeFloat"},
    {"Speed Increase", "QVAttributeFloat"},
    {"Friction", "QVAttributeFloat"},
    {"Time Warp", "QVAttributeFloat"},
    {"Velocity Drag", "QVAttributeFloat"},
    {"Rotation Drag", "QVAttributeFloat"},
    {"Bounce Force", "QVAttributePoint"},
    {"Bounce", "QVAttributeFloat"},
    {"Score Multiplier", "QVAttributeFloat"},
    {"Air Drag", "QVAttributePoint"},
    {"Platform Friction", "QVAttributeFloat"},
    {"Game Direction", "QVAttributeFloat"},
    {"Fixed Rotation", "QVAttributeBool"},
}};

QVBaseModelAssetPowerup::QVBaseModelAssetPowerup(const std::string& name) : QVModelAsset(name) {
    createAttributes(*this, kAttributes, attributes_);
    // The ground threshold applies only once a record gives it a value.
    auto* groundThreshold = static_cast<QVAttributeFloat*>(attributes_[kGroundThreshold]);
    groundThreshold->setHasEmpty(true, true);
    groundThreshold->setEmpty(true, true);
}

QVBaseModelAssetPowerup::QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source) : QVModelAsset(source) {
    bindAttributes(*this, kAttributes, attributes_);
}

std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetPowerup::getIdleSprites() const {
    const auto* idle = static_cast<const QVAttributeAnimation*>(attributes_[kIdleAnimation]);
    return idle ? idle->spriteContainer() : nullptr;
}

std::int32_t QVBaseModelAssetPowerup::wholeNumber(Attribute which) const {
    return saturatingCast<std::int32_t>(value(which));
}

void QVBaseModelAssetPowerup::applyGameplayOverrides() const {
    applyGameplayOverrides(*QVPGameplaySettings::getInstance());
}

void QVBaseModelAssetPowerup::applyGameplayOverrides(QVPGameplaySettings& settings) const {
    settings.pushState();
    const engine::Vec2 maxSpeed = pointValueOf(attributes_[kMaxSpeed]);
    settings.setMoveSpeed(maxSpeed.x / 3.0f, maxSpeed.y / 3.0f);
    settings.setGravity(pointValueOf(attributes_[kGravity]));
    settings.setUpForce(pointValueOf(attributes_[kJumpForce]) / 4.0f);
    settings.setUpForceCounter(value(kJumpCounter));
    settings.setUpForceDuration(value(kJumpTimeout));
    const auto* groundThreshold = static_cast<const QVAttributeFloat*>(attributes_[kGroundThreshold]);
    if (groundThreshold && !groundThreshold->isEmpty()) settings.setGroundThreshold(groundThreshold->value());
    settings.setUpForceFromGround(boolValueOf(attributes_[kJumpFromGround]));
    settings.setRightLeanForce(value(kRightLeanForce) / 100.0f);
    settings.setLeftLeanForce(value(kLeftLeanForce) / 100.0f);
    settings.setGameSpeedMin(value(kGameSpeedMin) / 25.0f);
    settings.setGameSpeedMax(value(kGameSpeedMax) / 25.0f);
    settings.setGameSpeedIncrease(value(kSpeedIncrease) / 25.0f);
    settings.setFriction(value(kFriction) / 100.0f);
    settings.setSimulationTimeScale(value(kTimeWarp) / 50.0f);
    settings.setVelocityScale(value(kVelocityDrag));
    settings.setRotationScale(value(kRotationDrag));
    settings.setBounceForce(pointValueOf(attributes_[kBounceForce]) / 2.0f);
    settings.setRestitution(value(kBounce) / 100.0f);
    settings.setScoreMultiplier(value(kScoreMultiplier));
    const engine::Vec2 airDrag = pointValueOf(attributes_[kAirDrag]);
    settings.setCharacterFriction(1.0f - airDrag.x / 100.0f, 1.0f - airDrag.y / 100.0f);
    settings.setPlatformFriction(value(kPlatformFriction) / 40.0f);
    settings.setGameplayAngleDirection(value(kGameDirection));
    settings.setFixedRotation(boolValueOf(attributes_[kFixedRotation]));
}
