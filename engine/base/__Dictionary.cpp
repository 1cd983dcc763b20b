/*
 * Maps text keys to engine objects in an ordered map, so allKeys comes back in sorted key order.
 * Each stored value is retained, and released when it is replaced, removed or cleared, or when the
 * dictionary is destroyed.
 */
#include "engine/base/__Dictionary.h"

namespace engine {

__Dictionary* __Dictionary::create() {
    auto* dictionary = new __Dictionary();
    dictionary->autorelease();
    return dictionary;
}

__Dictionary::~__Dictionary() { removeAllObjects(); }

Ref* __Dictionary::objectForKey(const std::string& key) const {
    auto it = objects_.find(key);
    return it == objects_.end() ? nullptr : it->second;
}

std::vector<std::string> __Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(objects_.size());
    for (const auto& entry : objects_) keys.push_back(entry.first);
    return keys;
}

void __Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // The retain comes before the old value's release, so storing the same object again under its
    // key leaves its count unchanged and never drops it to zero in between.
    object->retain();
    auto [it, inserted] = objects_.try_emplace(key, object);
    if (inserted) return;
    Ref* previous = it->second;
    it->second = object;
    previous->release();
}

void __Dictionary::removeObjectForKey(const std::string& key) {
    auto it = objects_.find(key);
    if (it == objects_.end()) return;
    Ref* object = it->second;
    objects_.erase(it);
    object->release();
}

void __Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> removed;
    removed.swap(objects_);
    for (auto& entry : removed) entry.second->release();
}

}  // namespace engine
