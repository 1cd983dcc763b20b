/*
 * Owns one retained mouse listener whose callbacks forward to the virtual handlers; the destructor
 * and each re-registration remove and release it first.
 */
#include "screens/QVMouseHandler.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "screens/QVEventListenerRemoval.h"

QVMouseHandler::~QVMouseHandler() { removeAndRelease(mouseListener_); }

void QVMouseHandler::registerMouseListener(int priority) {
    // Dropping the old listener first means registering twice leaves one listener, not two calling
    // the same handlers.
    removeAndRelease(mouseListener_);
    mouseListener_ = engine::EventListenerMouse::create();
    mouseListener_->retain();
    // The callbacks capture this, so the listener must not outlive the object; the destructor
    // removes it.
    mouseListener_->onMouseDown = [this](engine::EventMouse* event) { mouseDown(event); };
    mouseListener_->onMouseUp = [this](engine::EventMouse* event) { mouseUp(event); };
    mouseListener_->onMouseMove = [this](engine::EventMouse* event) { mouseMove(event); };
    mouseListener_->onMouseScroll = [this](engine::EventMouse* event) { mouseScroll(event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(mouseListener_, priority);
}
