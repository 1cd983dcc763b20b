#include "screens/QVEventListenerRemoval.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

void removeAndRelease(engine::EventListener*& listener) {
    if (!listener) return;
    // A listener that is no longer registered (its dispatcher went with its
    // director) needs no dispatcher, and none is made for it.
    if (listener->isRegistered()) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}
