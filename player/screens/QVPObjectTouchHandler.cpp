/*
 * Holds one retained one-by-one touch listener that forwards began, moved and ended touches to
 * this object's handlers without swallowing them. Registering again replaces the previous
 * listener, and the destructor removes it.
 */
#include "screens/QVPObjectTouchHandler.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "screens/QVEventListenerRemoval.h"

QVPObjectTouchHandler::~QVPObjectTouchHandler() { removeAndRelease(touchListener_); }

void QVPObjectTouchHandler::unregisterTouchListener() { removeAndRelease(touchListener_); }

bool QVPObjectTouchHandler::registerTouchListener(int priority) {
    removeAndRelease(touchListener_);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->retain();
    // The handlers capture this, so the listener must be removed before the object goes, which the
    // destructor does.
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    // Other listeners still receive touches this one handles.
    touchListener_->setSwallowTouches(false);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_, priority);
    return false;
}
