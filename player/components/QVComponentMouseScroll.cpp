/*
 * Registers for mouse input at the shared priority in init, then forwards each wheel event's x and
 * y scroll amounts as one vector.
 */
#include "components/QVComponentMouseScroll.h"

#include "components/QVInputListenerPriority.h"
#include "engine/base/Event.h"

void QVComponentMouseScroll::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    registerMouseListener(kInputListenerPriority);
}

void QVComponentMouseScroll::mouseScroll(engine::EventMouse* event) {
    emitVec2(modelAttribute("Scroll"), engine::Vec2(event->getScrollX(), event->getScrollY()));
}
