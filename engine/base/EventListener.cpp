/*
 * Creation helpers for each listener kind. Each one allocates the listener and hands its creator
 * reference to the current autorelease pool, so it must be retained, as the dispatcher's listener
 * list does, to outlive the frame. The acceleration listener gets its callback set before it is
 * handed over.
 */
#include "engine/base/EventListener.h"

#include "engine/base/Touch.h"

namespace engine {

namespace {

// Returns the same pointer typed as the concrete listener, since Ref::autorelease returns only a
// Ref*.
template <class T>
T* autoreleased(T* listener) {
    listener->autorelease();
    return listener;
}

}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    // claimed_ holds one retained reference per touch the began callback claimed, so each is given
    // back here.
    for (Touch* touch : claimed_) touch->release();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerMouse* EventListenerMouse::create() {
    return autoreleased(new EventListenerMouse());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

EventListenerAcceleration* EventListenerAcceleration::create(
    const std::function<void(Acceleration*, Event*)>& callback) {
    auto* listener = new EventListenerAcceleration();
    listener->onAccelerationEvent = callback;
    return autoreleased(listener);
}

}  // namespace engine
