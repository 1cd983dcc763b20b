/*
 * Declares the power-up asset as raw pointers to attribute objects, one member per row of the
 * kAttributes table. The constructors fill these pointers through that table, and the public
 * readers pass them to valueOf or wholeNumber. Seven of the 39 attributes are read by members
 * declared here: the idle animation, powerup type, animation behaviour, appearance chance, reward
 * coins, reward points and duration.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/resources/assets/QVModelAsset.h"

// Forward declarations are enough because the class holds only pointers; the source file includes
// the full definitions.
class QVAttributeAnimation;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeSound;
class QVAttributeStringList;

// Generated half of the power-up asset: its animations and sounds, rewards,
// duration and chance, and the gameplay values it puts in force while active (the
// gameplay settings take them).
class QVBaseModelAssetPowerup : public QVModelAsset {
public:
    // Must equal the number of rows in kAttributes, whose array is sized by this constant.
    static constexpr std::size_t kAttributeCount = 39;

    explicit QVBaseModelAssetPowerup(const std::string& name);
    QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source);

    // The sprites "Idle Animation" was last built from.
    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override;

    // A copy whose attribute is missing or of another class reads "" or 0.
    const std::string& getPowerupType() const;
    const std::string& getAnimationBehaviour() const;
    // Truncated toward zero.
    std::int32_t getAppearanceChance() const { return wholeNumber(appearanceChance_); }
    std::int32_t getRewardCoins() const { return wholeNumber(rewardCoins_); }
    std::int32_t getRewardPoints() const { return wholeNumber(rewardPoints_); }
    float getDuration() const;

private:
    static const QVAttributeRow kAttributes[kAttributeCount];

    // Static, so it needs no instance; it takes the attribute pointer as it stands, null included.
    static std::int32_t wholeNumber(const QVAttributeFloat* attribute);

    // Each pointer starts null and is filled through its table row by whichever constructor runs.
    QVAttributeAnimation* idleAnimation_ = nullptr;
    QVAttributeStringList* powerupType_ = nullptr;
    QVAttributeAnimation* startAnimation_ = nullptr;
    QVAttributeStringList* animationPlacement_ = nullptr;
    QVAttributeStringList* animationBehaviour_ = nullptr;
    QVAttributeSound* idleSound_ = nullptr;
    QVAttributeSound* startSound_ = nullptr;
    QVAttributeSound* endSound_ = nullptr;
    QVAttributeFloat* rewardCoins_ = nullptr;
    QVAttributeBool* showCoinReward_ = nullptr;
    QVAttributeFloat* rewardPoints_ = nullptr;
    QVAttributeBool* showPointsReward_ = nullptr;
    QVAttributeFloat* duration_ = nullptr;
    QVAttributeFloat* appearanceChance_ = nullptr;
    QVAttributeFloat* cameraShake_ = nullptr;
    QVAttributeFloat* cameraFlash_ = nullptr;
    QVAttributePoint* maxSpeed_ = nullptr;
    QVAttributePoint* gravity_ = nullptr;
    QVAttributePoint* jumpForce_ = nullptr;
    QVAttributeFloat* jumpCounter_ = nullptr;
    QVAttributeFloat* jumpTimeout_ = nullptr;
    QVAttributeFloat* groundThreshold_ = nullptr;
    QVAttributeBool* jumpFromGround_ = nullptr;
    QVAttributeFloat* rightLeanForce_ = nullptr;
    QVAttributeFloat* leftLeanForce_ = nullptr;
    QVAttributeFloat* gameSpeedMin_ = nullptr;
    QVAttributeFloat* gameSpeedMax_ = nullptr;
    QVAttributeFloat* speedIncrease_ = nullptr;
    QVAttributeFloat* friction_ = nullptr;
    QVAttributeFloat* timeWarp_ = nullptr;
    QVAttributeFloat* velocityDrag_ = nullptr;
    QVAttributeFloat* rotationDrag_ = nullptr;
    QVAttributePoint* bounceForce_ = nullptr;
    QVAttributeFloat* bounce_ = nullptr;
    QVAttributeFloat* scoreMultiplier_ = nullptr;
    QVAttributePoint* airDrag_ = nullptr;
    QVAttributeFloat* platformFriction_ = nullptr;
    QVAttributeFloat* gameDirection_ = nullptr;
    QVAttributeBool* fixedRotation_ = nullptr;
};
