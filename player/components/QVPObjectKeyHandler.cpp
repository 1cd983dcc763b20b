/*
 * Keeps a keyboard listener alive for the object's lifetime. The constructor routes the engine's
 * key callbacks to the virtual keyPressed and keyReleased and adds the listener at the shared
 * input priority; the destructor removes it from the same dispatcher.
 */
#include "components/QVPObjectKeyHandler.h"

#include "components/QVInputListenerPriority.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"

QVPObjectKeyHandler::QVPObjectKeyHandler() {
    listener_ = engine::EventListenerKeyboard::create();
    // The lambdas capture this, which is why the destructor has to remove the listener.
    listener_->onKeyPressed = [this](engine::KeyCode code, engine::Event* event) {
        keyPressed(static_cast<int>(code), event);
    };
    listener_->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        keyReleased(static_cast<int>(code), event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_,
                                                                                             kInputListenerPriority);
}

QVPObjectKeyHandler::~QVPObjectKeyHandler() {
    if (!listener_) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
}
