#pragma once

#include "engine/base/EventListener.h"

// Takes a listener that its owner keeps retained out of the engine's event
// dispatcher, releases it and clears the pointer. Nothing is dispatched to it
// afterwards, even when the removal happens during a dispatch.
void removeAndRelease(engine::EventListener*& listener);

template <class Listener>
void removeAndRelease(Listener*& listener) {
    engine::EventListener* base = listener;
    removeAndRelease(base);
    listener = nullptr;
}
