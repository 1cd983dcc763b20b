/*
 * Emits "Pressed" true when the model's key goes down, then "Pressed" false and "Released" true
 * when it comes up; any other key is ignored.
 */
#include "components/QVComponentKeyButton.h"

#include "app/QVKeyCodeTable.h"
#include "model/components/input/QVModelComponentKeyButton.h"

bool QVComponentKeyButton::isMyKey(int keyCode) const {
    auto model = modelCast<QVModelComponentKeyButton>(this->model());
    if (!model) return false;
    // A binding with no key code matches no key.
    std::optional<int> code = keyBindingToKeyCode(model->button());
    return code && *code == keyCode;
}

void QVComponentKeyButton::keyPressed(int keyCode, engine::Event*) {
    if (isMyKey(keyCode)) emitBool(modelAttribute("Pressed"), true);
}

void QVComponentKeyButton::keyReleased(int keyCode, engine::Event*) {
    if (!isMyKey(keyCode)) return;
    emitBool(modelAttribute("Pressed"), false);
    emitBool(modelAttribute("Released"), true);
}
