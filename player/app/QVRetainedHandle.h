#pragma once

#include <memory>

// A shared handle that keeps an engine object retained for as long as any copy
// of it lives: a completion that may be kept for a while, or dropped without
// ever being called, holds its object safely this way.
template <class T>
std::shared_ptr<T> retainedHandle(T* object) {
    object->retain();
    return std::shared_ptr<T>(object, [](T* held) { held->release(); });
}
