#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QVModelAnimation;
class QVModelAssetCharacter;
class QVModelComponentCharacterIcon;

// The game's playable characters in the model controller's order; a
// character's position in it is the index the settings key it by.
std::vector<std::shared_ptr<QVModelAssetCharacter>> characterModels();
// The character at the index, none when the index names no character.
std::shared_ptr<QVModelAssetCharacter> characterAt(std::int64_t index);
// The character's first icon component, or none.
std::shared_ptr<QVModelComponentCharacterIcon> iconComponentOf(const QVModelAssetCharacter& character);
// Whether the animation has anything to show.
bool hasChildObjects(const std::shared_ptr<QVModelAnimation>& animation);
