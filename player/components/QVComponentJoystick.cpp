/*
 * Turns each touch into "X" and "Y" number signals. The absolute style sends the touch's position;
 * other styles send the drag from where the touch began. Both pass through the model's offset and
 * scale. Releasing a relative stick sends zeros, and an absolute stick sends nothing on release.
 */
#include "components/QVComponentJoystick.h"

#include "components/QVInputListenerPriority.h"
#include "engine/base/Touch.h"
#include "model/components/logic/QVModelComponentJoystick.h"

QVComponentJoystick::QVComponentJoystick() { registerTouchListener(kInputListenerPriority); }

bool QVComponentJoystick::isAbsolute() const {
    auto joystick = modelCast<QVModelComponentJoystick>(model());
    return joystick && joystick->controlStyle() == "kControlStyleAbsolute";
}

void QVComponentJoystick::emitPosition() {
    auto joystick = modelCast<QVModelComponentJoystick>(model());
    if (!joystick) return;
    const engine::Vec2 offset = joystick->offset();
    const engine::Vec2 scale = joystick->scale();
    // For example, offset (0,0), scale (0.01,0.01) and a drag of 50 points to the right give X
    // 0.5.
    emitNumber(modelAttribute("X"), (offset.x + position_.x) * scale.x);
    emitNumber(modelAttribute("Y"), (offset.y + position_.y) * scale.y);
}

bool QVComponentJoystick::touchBegan(engine::Touch* touch, engine::Event*) {
    touchStart_ = touch->getLocationInView();
    position_ = isAbsolute() ? touchStart_ : engine::Vec2();
    emitPosition();
    return true;
}

void QVComponentJoystick::touchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 delta = touch->getLocationInView() - touchStart_;
    // In the absolute style touchStart_ plus delta is simply the current touch location.
    position_ = isAbsolute() ? touchStart_ + delta : delta;
    emitPosition();
}

void QVComponentJoystick::touchEnded(engine::Touch*, engine::Event*) {
    if (isAbsolute()) return;
    // The relative stick springs back: plain zeros, without offset and scale.
    emitNumber(modelAttribute("X"), 0.0f);
    emitNumber(modelAttribute("Y"), 0.0f);
}
