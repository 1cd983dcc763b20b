#include "model/resources/assets/QVBaseModelAssetCharacter.h"

#include "app/QVPSettingsController.h"
#include "model/QVModelController.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const std::array<QVAttributeRow, QVBaseModelAssetCharacter::kAttributeCount> QVBaseModelAssetCharacter::kAttributes = {{
    {"Default Animation", "QVAttributeAnimation"},
    {"Shooting Animation", "QVAttributeAnimation"},
    {"Bullet Animation", "QVAttributeAnimation"},
    {"Jump Animation", "QVAttributeAnimation"},
    {"Move Animation", "QVAttributeAnimation"},
    {"Defeated Animation", "QVAttributeAnimation"},
    {"Jump Sound", "QVAttributeSound"},
    {"Shoot Sound", "QVAttributeSound"},
    {"Defeated Sound", "QVAttributeSound"},
    {"Ground Collision", "QVAttributeSound"},
    {"Cast Shadow", "QVAttributeBool", 1.0},
    {"Auto Tilt", "QVAttributeBool"},
    {"Game Over Delay", "QVAttributeFloat"},
    {"Camera Shake", "QVAttributeFloat"},
    {"Camera Flash", "QVAttributeFloat"},
    {"Fall Attribute", "QVAttributeFloat"},
    {"Purchase Method", "QVAttributeStringList"},
    {"Ad Network", "QVAttributeStringList"},
    {"Store Identifier", "QVAttributeString"},
    {"Web Link", "QVAttributeString"},
    {"Price", "QVAttributeFloat"},
}};

QVBaseModelAssetCharacter::QVBaseModelAssetCharacter(const std::string& name) : QVModelAsset(name) {
    createAttributes(*this, kAttributes, attributes_);
}

QVBaseModelAssetCharacter::QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source) : QVModelAsset(source) {
    bindAttributes(*this, kAttributes, attributes_);
}

std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetCharacter::getIdleSprites() const {
    const auto* idle = static_cast<const QVAttributeAnimation*>(attributes_[kDefaultAnimation]);
    return idle ? idle->spriteContainer() : nullptr;
}

std::shared_ptr<QVModelAnimation> QVBaseModelAssetCharacter::animation(Attribute which) const {
    const auto* attribute = static_cast<const QVAttributeAnimation*>(attributes_[which]);
    return attribute ? attribute->model() : nullptr;
}

std::shared_ptr<QVModelSound> QVBaseModelAssetCharacter::sound(Attribute which) const {
    const auto* attribute = static_cast<const QVAttributeSound*>(attributes_[which]);
    return attribute ? attribute->model() : nullptr;
}

float QVBaseModelAssetCharacter::selectedCharacterGameOverDelay() {
    return selectedCharacterGameOverDelay(QVPSettingsController::getInstance()->getSelectedCharacter());
}

float QVBaseModelAssetCharacter::selectedCharacterGameOverDelay(std::int32_t selectedIndex) {
    const auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= characters.size()) return 1.0f;
    const auto& character = characters[static_cast<std::size_t>(selectedIndex)];
    const float flash = character->getCameraFlash();
    const float delay = character->getGameOverDelay();
    return flash > delay ? flash : delay;
}
