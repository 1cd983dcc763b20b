/*
 * Collects deferred releases in a vector and performs them on clear; one pool is owned by a lazily
 * created PoolManager singleton.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool::~AutoreleasePool() { clear(); }

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void AutoreleasePool::clear() {
    std::vector<Ref*> releasing;
    // Swapping first empties objects_ before any release, so a destructor that autoreleases adds
    // to the fresh list and is not released in this pass.
    releasing.swap(objects_);
    for (Ref* object : releasing) object->release();
}

namespace {
std::unique_ptr<PoolManager>& poolManagerInstance() {
    static std::unique_ptr<PoolManager> instance;
    return instance;
}
}  // namespace

PoolManager* PoolManager::getInstance() {
    auto& instance = poolManagerInstance();
    if (!instance) instance = std::make_unique<PoolManager>();
    return instance.get();
}

void PoolManager::destroyInstance() { poolManagerInstance().reset(); }

}  // namespace engine
