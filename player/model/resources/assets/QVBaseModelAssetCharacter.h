#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/resources/assets/QVModelAsset.h"

class QVAttributeAnimation;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSound;
class QVAttributeString;
class QVAttributeStringList;
class QVModelAnimation;
class QVModelSound;

// Generated half of the character asset: the animations and sounds of each
// action, camera effects, the game-over delay, shadow and tilt, and the
// purchase settings.
class QVBaseModelAssetCharacter : public QVModelAsset {
public:
    static constexpr std::size_t kAttributeCount = 21;

    explicit QVBaseModelAssetCharacter(const std::string& name);
    QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source);

    // The sprites "Default Animation" was last built from.
    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override;

    // A copy whose attribute is missing or of another class reads null, false, 0 or "".
    std::shared_ptr<QVModelAnimation> getDefaultAnimation() const { return animation(defaultAnimation_); }
    std::shared_ptr<QVModelAnimation> getShootingAnimation() const { return animation(shootingAnimation_); }
    std::shared_ptr<QVModelAnimation> getBulletAnimation() const { return animation(bulletAnimation_); }
    std::shared_ptr<QVModelAnimation> getJumpAnimation() const { return animation(jumpAnimation_); }
    std::shared_ptr<QVModelAnimation> getMoveAnimation() const { return animation(moveAnimation_); }
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const { return animation(defeatedAnimation_); }
    std::shared_ptr<QVModelSound> getJumpSound() const { return sound(jumpSound_); }
    std::shared_ptr<QVModelSound> getShootSound() const { return sound(shootSound_); }
    std::shared_ptr<QVModelSound> getDefeatedSound() const { return sound(defeatedSound_); }
    std::shared_ptr<QVModelSound> getGroundCollision() const { return sound(groundCollision_); }
    bool getCastShadow() const;
    bool getAutoTilt() const;
    float getGameOverDelay() const;
    float getCameraShake() const;
    float getCameraFlash() const;
    float getFallAttribute() const;
    const std::string& getPurchaseMethod() const;
    const std::string& getAdNetwork() const;
    const std::string& getStoreIdentifier() const;
    const std::string& getWebLink() const;
    float getPrice() const;

    // The larger of "Camera Flash" and "Game Over Delay" of the registered
    // character at that position (the selected character's index); 1 for an
    // index outside the registered characters, a negative one included.
    static float selectedCharacterGameOverDelay(std::int32_t selectedIndex);

private:
    static const QVAttributeRow kAttributes[kAttributeCount];

    static std::shared_ptr<QVModelAnimation> animation(const QVAttributeAnimation* attribute);
    static std::shared_ptr<QVModelSound> sound(const QVAttributeSound* attribute);

    QVAttributeAnimation* defaultAnimation_ = nullptr;
    QVAttributeAnimation* shootingAnimation_ = nullptr;
    QVAttributeAnimation* bulletAnimation_ = nullptr;
    QVAttributeAnimation* jumpAnimation_ = nullptr;
    QVAttributeAnimation* moveAnimation_ = nullptr;
    QVAttributeAnimation* defeatedAnimation_ = nullptr;
    QVAttributeSound* jumpSound_ = nullptr;
    QVAttributeSound* shootSound_ = nullptr;
    QVAttributeSound* defeatedSound_ = nullptr;
    QVAttributeSound* groundCollision_ = nullptr;
    QVAttributeBool* castShadow_ = nullptr;
    QVAttributeBool* autoTilt_ = nullptr;
    QVAttributeFloat* gameOverDelay_ = nullptr;
    QVAttributeFloat* cameraShake_ = nullptr;
    QVAttributeFloat* cameraFlash_ = nullptr;
    QVAttributeFloat* fallAttribute_ = nullptr;
    QVAttributeStringList* purchaseMethod_ = nullptr;
    QVAttributeStringList* adNetwork_ = nullptr;
    QVAttributeString* storeIdentifier_ = nullptr;
    QVAttributeString* webLink_ = nullptr;
    QVAttributeFloat* price_ = nullptr;
};
