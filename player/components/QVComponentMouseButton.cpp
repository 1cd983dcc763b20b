/*
 * Turns engine mouse events for the model's button into bool emissions. Down sends Pressed true.
 * Up sends Released true, then Pressed false. Other buttons are ignored, and without a
 * mouse-button model the button is 0.
 */
#include "components/QVComponentMouseButton.h"

#include "components/QVInputListenerPriority.h"
#include "engine/base/Event.h"
#include "model/components/input/QVModelComponentMouseButton.h"

void QVComponentMouseButton::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    auto mouse = modelCast<QVModelComponentMouseButton>(model);
    button_ = mouse ? mouse->mouseButton() : 0;
    registerMouseListener(kInputListenerPriority);
}

void QVComponentMouseButton::mouseDown(engine::EventMouse* event) {
    if (event->getMouseButton() == button_) emitBool(modelAttribute("Pressed"), true);
}

void QVComponentMouseButton::mouseUp(engine::EventMouse* event) {
    if (event->getMouseButton() != button_) return;
    emitBool(modelAttribute("Released"), true);
    emitBool(modelAttribute("Pressed"), false);
}
