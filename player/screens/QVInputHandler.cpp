#include "screens/QVInputHandler.h"

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/Touch.h"

namespace {

QVInputHandler*& instance() {
    static QVInputHandler* handler = nullptr;
    return handler;
}

// The engine measures y up from the bottom; scripts read it down from the top.
engine::Vec2 fromTop(const engine::Vec2& point) {
    return {point.x, engine::Director::getInstance()->getWinSize().height - point.y};
}

}  // namespace

QVInputHandler* QVInputHandler::getInstance() {
    if (instance()) return instance();
    instance() = new QVInputHandler();
    instance()->registerTouchListener(1);
    instance()->registerMouseListener(1);
    return instance();
}

void QVInputHandler::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

bool QVInputHandler::touchBegan(engine::Touch* touch, engine::Event*) {
    touchActive = true;
    touchStart = fromTop(touch->getLocation());
    touchCurrent = touchStart;
    return true;
}

void QVInputHandler::touchMoved(engine::Touch* touch, engine::Event*) { touchCurrent = fromTop(touch->getLocation()); }

void QVInputHandler::touchEnded(engine::Touch*, engine::Event*) {
    touchActive = false;
    touchStart = engine::Vec2::ZERO;
    touchCurrent = engine::Vec2::ZERO;
}

// A press or release is where the pointer is: a click that comes without a
// move before it (a tap, a scripted or remote click) must not be read at the
// place of the last move.
void QVInputHandler::mouseDown(engine::EventMouse* event) {
    pressedButtons.insert(event->getMouseButton());
    mousePosition = fromTop({event->getCursorX(), event->getCursorY()});
}

void QVInputHandler::mouseUp(engine::EventMouse* event) {
    pressedButtons.erase(event->getMouseButton());
    mousePosition = fromTop({event->getCursorX(), event->getCursorY()});
}

void QVInputHandler::mouseMove(engine::EventMouse* event) {
    mousePosition = fromTop({event->getCursorX(), event->getCursorY()});
}
