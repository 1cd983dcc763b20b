#include "model/resources/assets/QVBaseModelAssetCharacter.h"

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

using Self = QVBaseModelAssetCharacter;

const QVAttributeRow Self::kAttributes[kAttributeCount] = {
    {"Default Animation", &Self::defaultAnimation_},
    {"Shooting Animation", &Self::shootingAnimation_},
    {"Bullet Animation", &Self::bulletAnimation_},
    {"Jump Animation", &Self::jumpAnimation_},
    {"Move Animation", &Self::moveAnimation_},
    {"Defeated Animation", &Self::defeatedAnimation_},
    {"Jump Sound", &Self::jumpSound_},
    {"Shoot Sound", &Self::shootSound_},
    {"Defeated Sound", &Self::defeatedSound_},
    {"Ground Collision", &Self::groundCollision_},
    {"Cast Shadow", &Self::castShadow_, true},
    {"Auto Tilt", &Self::autoTilt_},
    {"Game Over Delay", &Self::gameOverDelay_},
    {"Camera Shake", &Self::cameraShake_},
    {"Camera Flash", &Self::cameraFlash_},
    {"Fall Attribute", &Self::fallAttribute_},
    {"Purchase Method", &Self::purchaseMethod_},
    {"Ad Network", &Self::adNetwork_},
    {"Store Identifier", &Self::storeIdentifier_},
    {"Web Link", &Self::webLink_},
    {"Price", &Self::price_},
};

namespace {

const std::string kNoText;

bool valueOf(const QVAttributeBool* attribute) { return attribute && attribute->value(); }
float valueOf(const QVAttributeFloat* attribute) { return attribute ? attribute->value() : 0.0f; }
const std::string& valueOf(const QVAttributeString* attribute) { return attribute ? attribute->value() : kNoText; }

}  // namespace

Self::QVBaseModelAssetCharacter(const std::string& name) : QVModelAsset(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelAssetCharacter(const Self& source) : QVModelAsset(source) { QVAttributeRow::bindAll(*this, kAttributes); }

bool Self::getCastShadow() const { return valueOf(castShadow_); }
bool Self::getAutoTilt() const { return valueOf(autoTilt_); }
float Self::getGameOverDelay() const { return valueOf(gameOverDelay_); }
float Self::getCameraShake() const { return valueOf(cameraShake_); }
float Self::getCameraFlash() const { return valueOf(cameraFlash_); }
float Self::getFallAttribute() const { return valueOf(fallAttribute_); }
const std::string& Self::getPurchaseMethod() const { return valueOf(purchaseMethod_); }
const std::string& Self::getAdNetwork() const { return valueOf(adNetwork_); }
const std::string& Self::getStoreIdentifier() const { return valueOf(storeIdentifier_); }
const std::string& Self::getWebLink() const { return valueOf(webLink_); }
float Self::getPrice() const { return valueOf(price_); }

std::shared_ptr<QVModelSpriteContainer> Self::getIdleSprites() const {
    return defaultAnimation_ ? defaultAnimation_->spriteContainer() : nullptr;
}

std::shared_ptr<QVModelAnimation> Self::animation(const QVAttributeAnimation* attribute) {
    return attribute ? attribute->model() : nullptr;
}

std::shared_ptr<QVModelSound> Self::sound(const QVAttributeSound* attribute) {
    return attribute ? attribute->model() : nullptr;
}

float Self::selectedCharacterGameOverDelay(std::int32_t selectedIndex) {
    const auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= characters.size()) return 1.0f;
    const auto& character = characters[static_cast<std::size_t>(selectedIndex)];
    const float flash = character->getCameraFlash();
    const float delay = character->getGameOverDelay();
    return flash > delay ? flash : delay;
}
