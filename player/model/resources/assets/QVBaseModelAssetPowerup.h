#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttributeTable.h"
#include "model/resources/assets/QVModelAsset.h"

class QVPGameplaySettings;

// Generated half of the power-up asset: its animations and sounds, rewards,
// duration and chance, and the gameplay values it puts in force while active.
class QVBaseModelAssetPowerup : public QVModelAsset {
public:
    enum Attribute {
        kIdleAnimation,
        kPowerupType,
        kStartAnimation,
        kAnimationPlacement,
        kAnimationBehaviour,
        kIdleSound,
        kStartSound,
        kEndSound,
        kRewardCoins,
        kShowCoinReward,
        kRewardPoints,
        kShowPointsReward,
        kDuration,
        kAppearanceChance,
        kCameraShake,
        kCameraFlash,
        kMaxSpeed,
        kGravity,
        kJumpForce,
        kJumpCounter,
        kJumpTimeout,
        kGroundThreshold,
        kJumpFromGround,
        kRightLeanForce,
        kLeftLeanForce,
        kGameSpeedMin,
        kGameSpeedMax,
        kSpeedIncrease,
        kFriction,
        kTimeWarp,
        kVelocityDrag,
        kRotationDrag,
        kBounceForce,
        kBounce,
        kScoreMultiplier,
        kAirDrag,
        kPlatformFriction,
        kGameDirection,
        kFixedRotation,
        kAttributeCount
    };
    static const std::array<QVAttributeRow, kAttributeCount> kAttributes;

    explicit QVBaseModelAssetPowerup(const std::string& name);
    QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source);

    // The sprites "Idle Animation" was last built from.
    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override;

    const std::string& getPowerupType() const { return textValueOf(attributes_[kPowerupType]); }
    const std::string& getAnimationBehaviour() const { return textValueOf(attributes_[kAnimationBehaviour]); }
    // Truncated toward zero.
    std::int32_t getAppearanceChance() const { return wholeNumber(kAppearanceChance); }
    std::int32_t getRewardCoins() const { return wholeNumber(kRewardCoins); }
    std::int32_t getRewardPoints() const { return wholeNumber(kRewardPoints); }
    float getDuration() const { return floatValueOf(attributes_[kDuration]); }

    // Saves the gameplay settings (the outermost save keeps them) and writes
    // this power-up's values into them, in editor units turned into theirs.
    void applyGameplayOverrides() const;
    void applyGameplayOverrides(QVPGameplaySettings& settings) const;

private:
    std::int32_t wholeNumber(Attribute which) const;
    float value(Attribute which) const { return floatValueOf(attributes_[which]); }

    std::array<QVBaseAttribute*, kAttributeCount> attributes_{};
};
