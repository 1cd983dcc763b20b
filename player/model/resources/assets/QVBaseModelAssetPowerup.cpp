#include "model/resources/assets/QVBaseModelAssetPowerup.h"

#include "base/QVNumericConversion.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"

using Self = QVBaseModelAssetPowerup;

const QVAttributeRow Self::kAttributes[kAttributeCount] = {
    {"Idle Animation", &Self::idleAnimation_},
    {"Powerup Type", &Self::powerupType_},
    {"Start Animation", &Self::startAnimation_},
    {"Animation Placement", &Self::animationPlacement_},
    {"Animation Behaviour", &Self::animationBehaviour_},
    {"Idle Sound", &Self::idleSound_},
    {"Start Sound", &Self::startSound_},
    {"End Sound", &Self::endSound_},
    {"Reward Coins", &Self::rewardCoins_},
    {"Show coin reward", &Self::showCoinReward_},
    {"Reward Points", &Self::rewardPoints_},
    {"Show points reward", &Self::showPointsReward_},
    {"Duration", &Self::duration_},
    {"Appearance Chance", &Self::appearanceChance_},
    {"Camera Shake", &Self::cameraShake_},
    {"Camera Flash", &Self::cameraFlash_},
    {"Max Speed", &Self::maxSpeed_},
    {"Gravity", &Self::gravity_},
    {"Jump Force", &Self::jumpForce_},
    {"Jump Counter", &Self::jumpCounter_},
    {"Jump Timeout", &Self::jumpTimeout_},
    // Applies only once a record gives it a value.
    {"Ground Threshold", &Self::groundThreshold_, {}, {}, QVVariance::No, QVPort::None,
     QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty},
    {"Jump From Ground", &Self::jumpFromGround_},
    {"Right Lean Force", &Self::rightLeanForce_},
    {"Left Lean Force", &Self::leftLeanForce_},
    {"Game Speed Min", &Self::gameSpeedMin_},
    {"Game Speed Max", &Self::gameSpeedMax_},
    {"Speed Increase", &Self::speedIncrease_},
    {"Friction", &Self::friction_},
    {"Time Warp", &Self::timeWarp_},
    {"Velocity Drag", &Self::velocityDrag_},
    {"Rotation Drag", &Self::rotationDrag_},
    {"Bounce Force", &Self::bounceForce_},
    {"Bounce", &Self::bounce_},
    {"Score Multiplier", &Self::scoreMultiplier_},
    {"Air Drag", &Self::airDrag_},
    {"Platform Friction", &Self::platformFriction_},
    {"Game Direction", &Self::gameDirection_},
    {"Fixed Rotation", &Self::fixedRotation_},
};

namespace {

const std::string kNoText;

float valueOf(const QVAttributeFloat* attribute) { return attribute ? attribute->value() : 0.0f; }
const std::string& valueOf(const QVAttributeString* attribute) { return attribute ? attribute->value() : kNoText; }

}  // namespace

Self::QVBaseModelAssetPowerup(const std::string& name) : QVModelAsset(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelAssetPowerup(const Self& source) : QVModelAsset(source) { QVAttributeRow::bindAll(*this, kAttributes); }

std::shared_ptr<QVModelSpriteContainer> Self::getIdleSprites() const {
    return idleAnimation_ ? idleAnimation_->spriteContainer() : nullptr;
}

const std::string& Self::getPowerupType() const { return valueOf(powerupType_); }
const std::string& Self::getAnimationBehaviour() const { return valueOf(animationBehaviour_); }
float Self::getDuration() const { return valueOf(duration_); }

std::int32_t Self::wholeNumber(const QVAttributeFloat* attribute) {
    return saturatingCast<std::int32_t>(valueOf(attribute));
}
