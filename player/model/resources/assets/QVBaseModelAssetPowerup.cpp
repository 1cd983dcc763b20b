/*
 * Defines the power-up asset's attribute table and its few readers. The 39 rows are the single
 * list both constructors use: createAll in the name constructor and bindAll in the copy
 * constructor. Each fills the member pointers that the rows name. Readers go through valueOf.
 * wholeNumber turns float attributes into the std::int32_t values returned by the integer getters
 * declared in the header.
 */
#include "model/resources/assets/QVBaseModelAssetPowerup.h"

#include "base/QVNumericConversion.h"
#include "model/QVAttributeValueOf.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"

// Rows hold a name and a member pointer, and most leave the remaining fields at their defaults.
// Ground Threshold is the one row that sets variance, port and flags, giving its attribute
// MayBeEmpty and Empty.
const QVAttributeRow QVBaseModelAssetPowerup::kAttributes[kAttributeCount] = {
    {"Idle Animation", &QVBaseModelAssetPowerup::idleAnimation_},
    {"Powerup Type", &QVBaseModelAssetPowerup::powerupType_},
    {"Start Animation", &QVBaseModelAssetPowerup::startAnimation_},
    {"Animation Placement", &QVBaseModelAssetPowerup::animationPlacement_},
    {"Animation Behaviour", &QVBaseModelAssetPowerup::animationBehaviour_},
    {"Idle Sound", &QVBaseModelAssetPowerup::idleSound_},
    {"Start Sound", &QVBaseModelAssetPowerup::startSound_},
    {"End Sound", &QVBaseModelAssetPowerup::endSound_},
    {"Reward Coins", &QVBaseModelAssetPowerup::rewardCoins_},
    {"Show coin reward", &QVBaseModelAssetPowerup::showCoinReward_},
    {"Reward Points", &QVBaseModelAssetPowerup::rewardPoints_},
    {"Show points reward", &QVBaseModelAssetPowerup::showPointsReward_},
    {"Duration", &QVBaseModelAssetPowerup::duration_},
    {"Appearance Chance", &QVBaseModelAssetPowerup::appearanceChance_},
    {"Camera Shake", &QVBaseModelAssetPowerup::cameraShake_},
    {"Camera Flash", &QVBaseModelAssetPowerup::cameraFlash_},
    {"Max Speed", &QVBaseModelAssetPowerup::maxSpeed_},
    {"Gravity", &QVBaseModelAssetPowerup::gravity_},
    {"Jump Force", &QVBaseModelAssetPowerup::jumpForce_},
    {"Jump Counter", &QVBaseModelAssetPowerup::jumpCounter_},
    {"Jump Timeout", &QVBaseModelAssetPowerup::jumpTimeout_},
    // Applies only once a record gives it a value.
    {"Ground Threshold", &QVBaseModelAssetPowerup::groundThreshold_, {}, {}, QVVariance::No, QVPort::None,
     QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty},
    {"Jump From Ground", &QVBaseModelAssetPowerup::jumpFromGround_},
    {"Right Lean Force", &QVBaseModelAssetPowerup::rightLeanForce_},
    {"Left Lean Force", &QVBaseModelAssetPowerup::leftLeanForce_},
    {"Game Speed Min", &QVBaseModelAssetPowerup::gameSpeedMin_},
    {"Game Speed Max", &QVBaseModelAssetPowerup::gameSpeedMax_},
    {"Speed Increase", &QVBaseModelAssetPowerup::speedIncrease_},
    {"Friction", &QVBaseModelAssetPowerup::friction_},
    {"Time Warp", &QVBaseModelAssetPowerup::timeWarp_},
    {"Velocity Drag", &QVBaseModelAssetPowerup::velocityDrag_},
    {"Rotation Drag", &QVBaseModelAssetPowerup::rotationDrag_},
    {"Bounce Force", &QVBaseModelAssetPowerup::bounceForce_},
    {"Bounce", &QVBaseModelAssetPowerup::bounce_},
    {"Score Multiplier", &QVBaseModelAssetPowerup::scoreMultiplier_},
    {"Air Drag", &QVBaseModelAssetPowerup::airDrag_},
    {"Platform Friction", &QVBaseModelAssetPowerup::platformFriction_},
    {"Game Direction", &QVBaseModelAssetPowerup::gameDirection_},
    {"Fixed Rotation", &QVBaseModelAssetPowerup::fixedRotation_},
};

// Adding an attribute means adding a member and a row, and raising kAttributeCount to match; this
// constructor picks the row up through the table.
QVBaseModelAssetPowerup::QVBaseModelAssetPowerup(const std::string& name) : QVModelAsset(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// The copy uses the same table, so a row added above is bound here without further change.
QVBaseModelAssetPowerup::QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source) : QVModelAsset(source) { QVAttributeRow::bindAll(*this, kAttributes); }

// Only "Idle Animation" supplies the idle sprites; "Start Animation" plays no part here.
std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetPowerup::getIdleSprites() const {
    return idleAnimation_ ? idleAnimation_->spriteContainer() : nullptr;
}

const std::string& QVBaseModelAssetPowerup::getPowerupType() const { return valueOf(powerupType_); }
const std::string& QVBaseModelAssetPowerup::getAnimationBehaviour() const { return valueOf(animationBehaviour_); }
float QVBaseModelAssetPowerup::getDuration() const { return valueOf(duration_); }

// The one conversion behind the three integer getters. The float passes through valueOf, which
// also handles a null attribute, and saturatingCast then produces the std::int32_t; a Reward Coins
// value of 25 gives 25.
std::int32_t QVBaseModelAssetPowerup::wholeNumber(const QVAttributeFloat* attribute) {
    return saturatingCast<std::int32_t>(valueOf(attribute));
}
