/*
 * Emits the cursor on each mouse move with y flipped against the window height: in a 600-high
 * window, a cursor y of 100 is sent as 500.
 */
#include "components/QVComponentMouseMove.h"

#include "components/QVInputListenerPriority.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"

void QVComponentMouseMove::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    registerMouseListener(kInputListenerPriority);
}

void QVComponentMouseMove::mouseMove(engine::EventMouse* event) {
    const float height = engine::Director::getInstance()->getWinSize().height;
    emitVec2(modelAttribute("Position"), engine::Vec2(event->getCursorX(), height - event->getCursorY()));
}
