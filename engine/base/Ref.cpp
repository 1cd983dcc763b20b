#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        // An over-release is a bug in the caller; refusing it keeps a second
        // delete from corrupting the heap.
        log("Ref::release - released an object with no references");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
