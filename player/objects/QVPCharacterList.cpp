/*
 * Helpers over the model controller's character list: they fetch every character model, pick one
 * by index, find a character's first icon component and test whether an animation has children.
 */
#include "objects/QVPCharacterList.h"

#include "model/QVModelController.h"
#include "model/components/movement/QVModelComponentCharacterIcon.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"

std::vector<std::shared_ptr<QVModelAssetCharacter>> characterModels() {
    return QVModelController::shared()->getModels<QVModelAssetCharacter>();
}

std::shared_ptr<QVModelAssetCharacter> characterAt(std::int64_t index) {
    const auto characters = characterModels();
    // Each call fetches the list again from the controller. A negative index, or one at or past
    // the count, gives null instead of reading out of range.
    if (index < 0 || index >= static_cast<std::int64_t>(characters.size())) return nullptr;
    return characters[static_cast<std::size_t>(index)];
}

std::shared_ptr<QVModelComponentCharacterIcon> iconComponentOf(const QVModelAssetCharacter& character) {
    for (const auto& child : character.children())
        if (auto icon = modelCast<QVModelComponentCharacterIcon>(child)) return icon;
    return nullptr;
}

bool hasChildObjects(const std::shared_ptr<QVModelAnimation>& animation) {
    return animation && !animation->children().empty();
}
