#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    // The last release deletes the object, so a release past it touches freed
    // memory: a caller's bug, which sanitizer builds report here and debug
    // builds assert on while the memory still holds the spent count.
    assert(referenceCount_ > 0 && "released an object with no references left");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
