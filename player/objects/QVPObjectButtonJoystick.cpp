/*
 * A touch-driven on-screen stick. touchBegan takes a touch only when it starts inside the model's
 * touch area, and records where it started in view coordinates. Each touchMoved turns the finger's
 * movement into input for the controlled characters. When isAbsolute() is false, it uses the
 * offset from that start point. Otherwise it uses the step since the previous touch position.
 * Either way the movement has its y flipped and is turned by the model's rotation first.
 * touchEnded stops the characters with a zero movement.
 */
#include "objects/QVPObjectButtonJoystick.h"

#include "engine/base/Touch.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "objects/QVPTouchArea.h"
#include "screens/QVPInputController.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kStickScale = 0.01f;
constexpr float kDragScale = 0.1f;

}  // namespace

QVPObjectButtonJoystick* QVPObjectButtonJoystick::create(const std::shared_ptr<QVModelObjectManipulator>& model) {
    auto* joystick = new QVPObjectButtonJoystick();
    joystick->init();
    joystick->registerTouchListener(1);
    joystick->setModel(model);
    joystick->autorelease();
    return joystick;
}

void QVPObjectButtonJoystick::setModel(const std::shared_ptr<QVModelObjectManipulator>& model) {
    QVPObjectManipulator::setModel(model);
    // The stick starts where the model places it at time zero.
    if (model) setPosition(model->getPositionAt(0.0f, 0));
}

bool QVPObjectButtonJoystick::touchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch to other listeners, so moved and ended calls only come for
    // touches that started on the stick.
    if (!model() || !isInTouchArea(*model(), convertToNodeSpace(touch->getLocation()))) return false;
    touchStartInView_ = touch->getLocationInView();
    return true;
}

engine::Vec2 QVPObjectButtonJoystick::turned(engine::Vec2 d) const {
    // View coordinates grow downward, so y is flipped to point up before the rotation.
    d.y = -d.y;
    const float rotation = model() ? model()->getRotationAt(0.0f, 0) : 0.0f;
    return d.rotateByAngle(engine::Vec2::ZERO, rotation * kRadiansPerDegree);
}

void QVPObjectButtonJoystick::touchMoved(engine::Touch* touch, engine::Event*) {
    const float sensitivity = getSensitivity();
    QVPInputController* input = QVPInputController::getInstance();
    if (!isAbsolute()) {
        // Stick mode uses the offset from the start point, not from the last frame. For example, a
        // finger 50 px right of its start, with sensitivity 2 and no rotation, gives (50, 0) * 2 *
        // 0.01 = (1, 0).
        input->moveCharacters(turned(touch->getLocationInView() - touchStartInView_) * sensitivity * kStickScale);
        return;
    }
    const engine::Vec2 d = turned(touch->getLocationInView() - touch->getPreviousLocationInView());
    // Drag mode scales only this frame's step by 0.1. A 10 px step with sensitivity 1 applies 1.
    input->applyJoystick(sensitivity * d.x * kDragScale, sensitivity * d.y * kDragScale);
}

void QVPObjectButtonJoystick::touchEnded(engine::Touch*, engine::Event*) {
    // The zero movement is sent in both modes.
    QVPInputController::getInstance()->moveCharacters(engine::Vec2::ZERO);
}
