/*
 * Keeps the sprite list. add keeps only children that cast to QVModelSprite. remove matches by
 * object identity, so removing a child that is not a sprite finds nothing and changes nothing.
 */
#include "model/resources/media/QVSpriteList.h"

#include <algorithm>

#include "model/resources/media/QVModelSprite.h"

void QVSpriteList::add(const std::shared_ptr<QVModel>& child) {
    if (auto sprite = modelCast<QVModelSprite>(child)) sprites_.push_back(std::move(sprite));
}

void QVSpriteList::remove(const std::shared_ptr<QVModel>& child) {
    auto found = std::find_if(sprites_.begin(), sprites_.end(),
                              [&](const auto& sprite) { return sprite.get() == child.get(); });
    if (found != sprites_.end()) sprites_.erase(found);
}
