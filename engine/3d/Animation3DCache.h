#pragma once

#include <string>

#include "engine/3d/Animation3D.h"
#include "engine/base/RetainedMap.h"

namespace engine {

// Loaded animations by key for the life of the process (or until removed).
class Animation3DCache {
public:
    static Animation3DCache* getInstance();
    static void destroyInstance();

    // Null when nothing is under the key.
    Animation3D* getAnimation(const std::string& key) const { return animations_.get(key); }
    // Retains it; replaces what the key held.
    void addAnimation(const std::string& key, Animation3D* animation) { animations_.insert(key, animation); }
    void removeAllAnimations() { animations_.clear(); }
    // Drops the animations nothing else holds.
    void removeUnusedAnimation() {
        animations_.eraseIf([](Animation3D* animation) { return animation->getReferenceCount() == 1; });
    }

private:
    Animation3DCache() = default;

    RetainedMap<Animation3D> animations_;
};

}  // namespace engine
