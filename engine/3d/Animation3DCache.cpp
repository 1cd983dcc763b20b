/*
 * Lazily creates the one cache; destroyInstance deletes it and resets the pointer, so getInstance
 * then builds a new one.
 */
#include "engine/3d/Animation3DCache.h"

namespace engine {

namespace {

Animation3DCache* instance = nullptr;

}  // namespace

Animation3DCache* Animation3DCache::getInstance() {
    if (!instance) instance = new Animation3DCache();
    return instance;
}

void Animation3DCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

}  // namespace engine
