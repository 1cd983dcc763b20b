#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::releaseLast() {
    // A release past the last one is a caller's bug. Debug builds stop on it;
    // the others log it and leave the count at 0 instead of wrapping it round
    // to a count that would never reach 0 again. An object already deleted is
    // freed memory, which only sanitizer builds can tell.
    if (referenceCount_ == 0) {
        assert(!"released an object with no references left");
        log("Ref::release - released an object with no references left; ignored");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
