#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Ordered list of engine objects; it holds one reference on each element.
class __Array : public Ref {
public:
    static __Array* create();
    ~__Array() override;

    size_t count() const { return objects_.size(); }
    Ref* getObjectAtIndex(size_t index) const;
    Ref* getLastObject() const;
    // SIZE_MAX when the object is not in the array.
    size_t getIndexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const;

    void addObject(Ref* object);
    void insertObject(Ref* object, size_t index);
    // Removes the first occurrence; `releaseObject` false hands the array's
    // reference to the caller instead of giving it up.
    void removeObject(Ref* object, bool releaseObject = true);
    void removeObjectAtIndex(size_t index, bool releaseObject = true);
    void removeAllObjects();

    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

private:
    __Array() = default;

    std::vector<Ref*> objects_;
};

}  // namespace engine
