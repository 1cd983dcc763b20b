/*
 * Keeps engine objects in a vector of raw pointers. It takes one retain on each add or insert and
 * gives it up on removal, on removeAllObjects and on destruction. Lookups by index or by object
 * return null or SIZE_MAX instead of failing.
 */
#include "engine/base/__Array.h"

#include <algorithm>
#include <cstdint>

namespace engine {

__Array* __Array::create() {
    auto* array = new __Array();
    array->autorelease();
    return array;
}

__Array::~__Array() { removeAllObjects(); }

Ref* __Array::getObjectAtIndex(size_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

Ref* __Array::getLastObject() const { return objects_.empty() ? nullptr : objects_.back(); }

size_t __Array::getIndexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? SIZE_MAX : size_t(it - objects_.begin());
}

bool __Array::containsObject(const Ref* object) const { return getIndexOfObject(object) != SIZE_MAX; }

void __Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void __Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    object->retain();
    // An index past the end is clamped, so inserting at count() or beyond appends; e.g. index 9 on
    // 3 elements inserts at 3.
    objects_.insert(objects_.begin() + std::min(index, objects_.size()), object);
}

void __Array::removeObject(Ref* object, bool releaseObject) {
    size_t index = getIndexOfObject(object);
    if (index != SIZE_MAX) removeObjectAtIndex(index, releaseObject);
}

void __Array::removeObjectAtIndex(size_t index, bool releaseObject) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    // The element is erased before release, so a destructor run by that release sees the array
    // without it.
    objects_.erase(objects_.begin() + index);
    if (releaseObject) object->release();
}

void __Array::removeAllObjects() {
    // Releasing may destroy objects whose destructors touch this array again.
    std::vector<Ref*> removed;
    removed.swap(objects_);
    for (Ref* object : removed) object->release();
}

}  // namespace engine
