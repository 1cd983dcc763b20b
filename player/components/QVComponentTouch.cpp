/*
 * Reports window touches as Pressed and Released, gated by the Enabled input.
 */
#include "components/QVComponentTouch.h"

#include "components/QVInputListenerPriority.h"

QVComponentTouch::QVComponentTouch() { registerTouchListener(kInputListenerPriority); }

bool QVComponentTouch::touchBegan(engine::Touch*, engine::Event*) {
    // Tracked even while disabled, so the Enabled handler can tell whether a press is under way.
    touching_ = true;
    if (inputEnabled_) emitBool(modelAttribute("Pressed"), true);
    return true;
}

void QVComponentTouch::touchEnded(engine::Touch*, engine::Event*) {
    touching_ = false;
    if (!inputEnabled_) return;
    emitBool(modelAttribute("Released"), true);
    emitBool(modelAttribute("Pressed"), false);
}

void QVComponentTouch::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // Repeating the current value sends nothing, so Pressed is never sent twice for the same
    // state.
    if (!port || port != modelAttribute("Enabled") || value == inputEnabled_) return;
    inputEnabled_ = value;
    // Switching during a press presses or releases it.
    if (touching_) emitBool(modelAttribute("Pressed"), value);
}
