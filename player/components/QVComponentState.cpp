#include "components/QVComponentState.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/components/gameplay/QVModelComponentState.h"

void QVComponentState::onInit() {
    auto state = modelCast<QVModelComponentState>(model());
    if (state && !state->states().empty()) receiveBool(this, state->states().front().first, true);
}

void QVComponentState::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    auto state = modelCast<QVModelComponentState>(model());
    if (!value || !state) return;
    // Every output is sent on every selection, also when the state stays the same.
    for (const auto& [input, output] : state->states()) {
        const QVBaseAttribute* selector = input;
        emitBool(output, port && port == selector);
    }
}
