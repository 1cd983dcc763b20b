#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

// Engine objects by name, as the caches keep them: the map holds one reference
// to each value and gives it up when the value is replaced, removed, or the map
// goes away.
template <typename T>
class RetainedMap {
public:
    RetainedMap() = default;
    RetainedMap(const RetainedMap&) = delete;
    RetainedMap& operator=(const RetainedMap&) = delete;
    ~RetainedMap() { clear(); }

    // Retains the value; whatever the key held before is released. A null value is ignored.
    void insert(const std::string& key, T* value) {
        if (!value) return;
        value->retain();
        auto [it, inserted] = items_.try_emplace(key, value);
        if (inserted) return;
        it->second->release();
        it->second = value;
    }

    // Null when nothing is under the key.
    T* get(const std::string& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }

    void erase(const std::string& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return;
        T* value = it->second;
        items_.erase(it);
        value->release();
    }

    // Releases and drops every value the predicate picks.
    template <typename Predicate>
    void eraseIf(Predicate picks) {
        for (auto it = items_.begin(); it != items_.end();) {
            if (!picks(it->second)) {
                ++it;
                continue;
            }
            T* value = it->second;
            it = items_.erase(it);
            value->release();
        }
    }

    void clear() {
        auto items = std::move(items_);
        items_.clear();
        for (auto& entry : items) entry.second->release();
    }

    size_t size() const { return items_.size(); }

private:
    std::unordered_map<std::string, T*> items_;
};

}  // namespace engine
