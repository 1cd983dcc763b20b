#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelAnimation;
class QVModelAssetCharacter;

// The player's figure placed in a 2D world. Its getters pass on the settings of the
// character asset; without a character asset they answer empty values (none, 0, false).
class QVModelObjectAssetCharacter : public QVModelIdentity<QVModelObjectAssetCharacter, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetCharacter";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAssetCharacter(const std::string& name);
    QVModelObjectAssetCharacter(const QVModelObjectAssetCharacter& source);

    // "Asset" when it is exactly a character asset.
    std::shared_ptr<QVModelAssetCharacter> getCharacterAsset() const;

    std::shared_ptr<QVModelAnimation> getDefaultAnimation() const;
    std::shared_ptr<QVModelAnimation> getShootingAnimation() const;
    std::shared_ptr<QVModelAnimation> getBulletAnimation() const;
    std::shared_ptr<QVModelAnimation> getJumpAnimation() const;
    std::shared_ptr<QVModelAnimation> getMoveAnimation() const;
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const;
    std::shared_ptr<QVModelSound> getGroundCollision() const;
    std::shared_ptr<QVModelSound> getJumpSound() const;
    std::shared_ptr<QVModelSound> getShootSound() const;
    std::shared_ptr<QVModelSound> getDefeatedSound() const;
    float getCameraShake() const;
    float getCameraFlash() const;
    float getFallAttribute() const;
    bool getCastShadow() const;
    bool getAutoTilt() const;

private:
    std::shared_ptr<QVModelAnimation> animation(const char* name) const;
    std::shared_ptr<QVModelSound> sound(const char* name) const;
    float number(const char* name) const;
    bool flag(const char* name) const;
};
