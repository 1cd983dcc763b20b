/*
 * Answers each character getter by reading one named attribute of the character asset. The public
 * getters differ only in the name they pass and in which of four private helpers they use:
 * animation and sound for referenced models, number for floats, flag for booleans. Each helper
 * narrows the asset with getCharacterAsset and passes a raw pointer to QVAttributeLookup; that
 * pointer is null when the asset is not a character asset.
 */
#include "model/objects/QVModelObjectAssetCharacter.h"

#include "model/objects/QVAttributeLookup.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelSound.h"

QVModelObjectAssetCharacter::QVModelObjectAssetCharacter(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAssetCharacter::QVModelObjectAssetCharacter(const QVModelObjectAssetCharacter& source)
    : QVModelIdentity(source) {}

// Any other kind of asset, or none, gives null here, and through it every getter's empty value.
std::shared_ptr<QVModelAssetCharacter> QVModelObjectAssetCharacter::getCharacterAsset() const {
    return modelCast<QVModelAssetCharacter>(getAsset());
}

std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::animation(const char* name) const {
    // The shared pointer returned by getCharacterAsset lives until the end of this statement, so
    // the raw pointer stays valid for the whole lookup.
    return QVAttributeLookup::referenced<QVModelAnimation>(getCharacterAsset().get(), name);
}

std::shared_ptr<QVModelSound> QVModelObjectAssetCharacter::sound(const char* name) const {
    return QVAttributeLookup::referenced<QVModelSound>(getCharacterAsset().get(), name);
}

float QVModelObjectAssetCharacter::number(const char* name) const {
    return QVAttributeLookup::floatValue(getCharacterAsset().get(), name);
}

bool QVModelObjectAssetCharacter::flag(const char* name) const {
    return QVAttributeLookup::boolValue(getCharacterAsset().get(), name);
}

// The quoted text is the key passed to the lookup; renaming an attribute of the character asset
// means changing the matching text here.
std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::getDefaultAnimation() const { return animation("Default Animation"); }
std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::getShootingAnimation() const { return animation("Shooting Animation"); }
std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::getBulletAnimation() const { return animation("Bullet Animation"); }
std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::getJumpAnimation() const { return animation("Jump Animation"); }
std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::getMoveAnimation() const { return animation("Move Animation"); }
std::shared_ptr<QVModelAnimation> QVModelObjectAssetCharacter::getDefeatedAnimation() const { return animation("Defeated Animation"); }
std::shared_ptr<QVModelSound> QVModelObjectAssetCharacter::getGroundCollision() const { return sound("Ground Collision"); }
std::shared_ptr<QVModelSound> QVModelObjectAssetCharacter::getJumpSound() const { return sound("Jump Sound"); }
std::shared_ptr<QVModelSound> QVModelObjectAssetCharacter::getShootSound() const { return sound("Shoot Sound"); }
std::shared_ptr<QVModelSound> QVModelObjectAssetCharacter::getDefeatedSound() const { return sound("Defeated Sound"); }
// The camera values and the fall value are read as plain floats, with no range applied here.
float QVModelObjectAssetCharacter::getCameraShake() const { return number("Camera Shake"); }
float QVModelObjectAssetCharacter::getCameraFlash() const { return number("Camera Flash"); }
float QVModelObjectAssetCharacter::getFallAttribute() const { return number("Fall Attribute"); }
bool QVModelObjectAssetCharacter::getCastShadow() const { return flag("Cast Shadow"); }
bool QVModelObjectAssetCharacter::getAutoTilt() const { return flag("Auto Tilt"); }
