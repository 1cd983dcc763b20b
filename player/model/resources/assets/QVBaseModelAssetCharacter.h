#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttributeTable.h"
#include "model/resources/assets/QVModelAsset.h"

class QVModelAnimation;
class QVModelSound;

// Generated half of the character asset: the animations and sounds of each
// action, camera effects, the game-over delay, shadow and tilt, and the
// purchase settings.
class QVBaseModelAssetCharacter : public QVModelAsset {
public:
    enum Attribute {
        kDefaultAnimation,
        kShootingAnimation,
        kBulletAnimation,
        kJumpAnimation,
        kMoveAnimation,
        kDefeatedAnimation,
        kJumpSound,
        kShootSound,
        kDefeatedSound,
        kGroundCollision,
        kCastShadow,
        kAutoTilt,
        kGameOverDelay,
        kCameraShake,
        kCameraFlash,
        kFallAttribute,
        kPurchaseMethod,
        kAdNetwork,
        kStoreIdentifier,
        kWebLink,
        kPrice,
        kAttributeCount
    };
    static const std::array<QVAttributeRow, kAttributeCount> kAttributes;

    explicit QVBaseModelAssetCharacter(const std::string& name);
    QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source);

    // The sprites "Default Animation" was last built from.
    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override;

    std::shared_ptr<QVModelAnimation> getDefaultAnimation() const { return animation(kDefaultAnimation); }
    std::shared_ptr<QVModelAnimation> getShootingAnimation() const { return animation(kShootingAnimation); }
    std::shared_ptr<QVModelAnimation> getBulletAnimation() const { return animation(kBulletAnimation); }
    std::shared_ptr<QVModelAnimation> getJumpAnimation() const { return animation(kJumpAnimation); }
    std::shared_ptr<QVModelAnimation> getMoveAnimation() const { return animation(kMoveAnimation); }
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const { return animation(kDefeatedAnimation); }
    std::shared_ptr<QVModelSound> getJumpSound() const { return sound(kJumpSound); }
    std::shared_ptr<QVModelSound> getShootSound() const { return sound(kShootSound); }
    std::shared_ptr<QVModelSound> getDefeatedSound() const { return sound(kDefeatedSound); }
    std::shared_ptr<QVModelSound> getGroundCollision() const { return sound(kGroundCollision); }
    bool getCastShadow() const { return boolValueOf(attributes_[kCastShadow]); }
    bool getAutoTilt() const { return boolValueOf(attributes_[kAutoTilt]); }
    float getGameOverDelay() const { return floatValueOf(attributes_[kGameOverDelay]); }
    float getCameraShake() const { return floatValueOf(attributes_[kCameraShake]); }
    float getCameraFlash() const { return floatValueOf(attributes_[kCameraFlash]); }
    float getFallAttribute() const { return floatValueOf(attributes_[kFallAttribute]); }
    const std::string& getPurchaseMethod() const { return textValueOf(attributes_[kPurchaseMethod]); }
    const std::string& getAdNetwork() const { return textValueOf(attributes_[kAdNetwork]); }
    const std::string& getStoreIdentifier() const { return textValueOf(attributes_[kStoreIdentifier]); }
    const std::string& getWebLink() const { return textValueOf(attributes_[kWebLink]); }
    float getPrice() const { return floatValueOf(attributes_[kPrice]); }

    // The larger of "Camera Flash" and "Game Over Delay" of the registered
    // character at that position (the selected character's index); 1 for an
    // index outside the registered characters, a negative one included.
    static float selectedCharacterGameOverDelay(std::int32_t selectedIndex);
    // The same for the character the player's settings have selected.
    static float selectedCharacterGameOverDelay();

private:
    std::shared_ptr<QVModelAnimation> animation(Attribute which) const;
    std::shared_ptr<QVModelSound> sound(Attribute which) const;

    std::array<QVBaseAttribute*, kAttributeCount> attributes_{};
};
