/*
 * Defines the character asset's attribute table and the readers over it. The table pairs each of
 * the 21 attribute names with the member that will hold it. The name constructor passes the table
 * to QVAttributeRow::createAll and the copy constructor passes it to bindAll, so both fill the
 * same members from one list. Getters read through valueOf or through the null-checking animation
 * and sound helpers. selectedCharacterGameOverDelay looks up a registered character through the
 * shared QVModelController.
 */
#include "model/resources/assets/QVBaseModelAssetCharacter.h"

#include "model/QVAttributeValueOf.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"

// Each row pairs an attribute name with its member pointer. kAttributeCount sizes the array, so a
// row beyond the count does not compile, and the count has to change whenever rows are added.
const QVAttributeRow QVBaseModelAssetCharacter::kAttributes[kAttributeCount] = {
    {"Default Animation", &QVBaseModelAssetCharacter::defaultAnimation_},
    {"Shooting Animation", &QVBaseModelAssetCharacter::shootingAnimation_},
    {"Bullet Animation", &QVBaseModelAssetCharacter::bulletAnimation_},
    {"Jump Animation", &QVBaseModelAssetCharacter::jumpAnimation_},
    {"Move Animation", &QVBaseModelAssetCharacter::moveAnimation_},
    {"Defeated Animation", &QVBaseModelAssetCharacter::defeatedAnimation_},
    {"Jump Sound", &QVBaseModelAssetCharacter::jumpSound_},
    {"Shoot Sound", &QVBaseModelAssetCharacter::shootSound_},
    {"Defeated Sound", &QVBaseModelAssetCharacter::defeatedSound_},
    {"Ground Collision", &QVBaseModelAssetCharacter::groundCollision_},
    {"Cast Shadow", &QVBaseModelAssetCharacter::castShadow_, true},
    {"Auto Tilt", &QVBaseModelAssetCharacter::autoTilt_},
    {"Game Over Delay", &QVBaseModelAssetCharacter::gameOverDelay_},
    {"Camera Shake", &QVBaseModelAssetCharacter::cameraShake_},
    {"Camera Flash", &QVBaseModelAssetCharacter::cameraFlash_},
    {"Fall Attribute", &QVBaseModelAssetCharacter::fallAttribute_},
    {"Purchase Method", &QVBaseModelAssetCharacter::purchaseMethod_},
    {"Ad Network", &QVBaseModelAssetCharacter::adNetwork_},
    {"Store Identifier", &QVBaseModelAssetCharacter::storeIdentifier_},
    {"Web Link", &QVBaseModelAssetCharacter::webLink_},
    {"Price", &QVBaseModelAssetCharacter::price_},
};

QVBaseModelAssetCharacter::QVBaseModelAssetCharacter(const std::string& name) : QVModelAsset(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelAssetCharacter::QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source) : QVModelAsset(source) { QVAttributeRow::bindAll(*this, kAttributes); }

bool QVBaseModelAssetCharacter::getCastShadow() const { return valueOf(castShadow_); }
bool QVBaseModelAssetCharacter::getAutoTilt() const { return valueOf(autoTilt_); }
float QVBaseModelAssetCharacter::getGameOverDelay() const { return valueOf(gameOverDelay_); }
float QVBaseModelAssetCharacter::getCameraShake() const { return valueOf(cameraShake_); }
float QVBaseModelAssetCharacter::getCameraFlash() const { return valueOf(cameraFlash_); }
float QVBaseModelAssetCharacter::getFallAttribute() const { return valueOf(fallAttribute_); }
const std::string& QVBaseModelAssetCharacter::getPurchaseMethod() const { return valueOf(purchaseMethod_); }
const std::string& QVBaseModelAssetCharacter::getAdNetwork() const { return valueOf(adNetwork_); }
const std::string& QVBaseModelAssetCharacter::getStoreIdentifier() const { return valueOf(storeIdentifier_); }
const std::string& QVBaseModelAssetCharacter::getWebLink() const { return valueOf(webLink_); }
float QVBaseModelAssetCharacter::getPrice() const { return valueOf(price_); }

// This guards the member itself and asks the attribute for its sprite container rather than its
// model; a missing attribute gives null.
std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetCharacter::getIdleSprites() const {
    return defaultAnimation_ ? defaultAnimation_->spriteContainer() : nullptr;
}

// Shared by the ten animation and sound getters, so each returns null instead of dereferencing a
// missing attribute.
std::shared_ptr<QVModelAnimation> QVBaseModelAssetCharacter::animation(const QVAttributeAnimation* attribute) {
    return attribute ? attribute->model() : nullptr;
}

std::shared_ptr<QVModelSound> QVBaseModelAssetCharacter::sound(const QVAttributeSound* attribute) {
    return attribute ? attribute->model() : nullptr;
}

float QVBaseModelAssetCharacter::selectedCharacterGameOverDelay(std::int32_t selectedIndex) {
    // The index counts positions within the list the controller returns for QVModelAssetCharacter,
    // in that list's order.
    const auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    // The sign test comes first because casting a negative index to std::size_t would wrap to a
    // huge value. With three characters, both -1 and 5 give 1.
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= characters.size()) return 1.0f;
    const auto& character = characters[static_cast<std::size_t>(selectedIndex)];
    const float flash = character->getCameraFlash();
    const float delay = character->getGameOverDelay();
    // Example: a flash of 0.5 and a delay of 2 give 2; equal values give that value.
    return flash > delay ? flash : delay;
}
