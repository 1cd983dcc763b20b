#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Engine objects under text keys; it holds one reference on each value.
class __Dictionary : public Ref {
public:
    static __Dictionary* create();
    ~__Dictionary() override;

    size_t count() const { return objects_.size(); }
    // Null when the key is absent.
    Ref* objectForKey(const std::string& key) const;
    std::vector<std::string> allKeys() const;

    // Replaces any value under the key; a null object removes the key.
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

private:
    __Dictionary() = default;

    std::map<std::string, Ref*> objects_;
};

}  // namespace engine
