/*
 * Queues each value that arrives on "In" with the model's delay as its time left, then counts
 * every entry down in update and sends each one whose time reaches zero on "Out". Bools and script
 * values share one queue in arrival order. A script value is held in a script root until it is
 * sent, and a script runtime must be current when it is sent.
 */
#include "components/QVComponentDelay.h"

#include <js/RootingAPI.h>
#include <js/Value.h>

#include "model/QVBaseAttribute.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "script/QVScriptRoot.h"
#include "script/QVScriptRuntime.h"

QVComponentDelay::QVComponentDelay() = default;
QVComponentDelay::~QVComponentDelay() = default;

// The delay is read as each value arrives, so a changed model delay affects only values received
// later; there is no delay without a Delay model.
float QVComponentDelay::delay() const {
    auto model = modelCast<QVModelComponentDelay>(this->model());
    return model ? model->delay() : 0.0f;
}

void QVComponentDelay::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (!port) return;
    if (port == modelAttribute("In")) {
        Pending pending;
        pending.remaining = delay();
        pending.flag = value;
        pending_.push_back(std::move(pending));
    } else if (port == modelAttribute("Reset") && value) {
        resetPending_ = true;
    }
}

void QVComponentDelay::receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value) {
    if (!port || port != modelAttribute("In")) return QVComponent::receiveValue(sender, port, value);
    Pending pending;
    pending.remaining = delay();
    pending.value = std::make_unique<QVScriptRoot<JS::Value>>();
    pending.value->set(value.get());
    pending_.push_back(std::move(pending));
}

void QVComponentDelay::send(std::size_t index) {
    QVBaseAttribute* out = modelAttribute("Out");
    // A bool entry is sent as a bool. Otherwise the script value is sent, and nothing is sent when
    // no runtime is current.
    if (pending_[index].flag) return emitBool(out, *pending_[index].flag);
    QVScriptRuntime* runtime = QVScriptRuntime::current();
    if (!runtime || !pending_[index].value) return;
    // Held on the stack: a receiver queuing into "In" may move the list.
    JS::RootedValue value(runtime->context(), pending_[index].value->get());
    emitJsValue(out, value);
}

void QVComponentDelay::update(float dt) {
    if (resetPending_) {
        resetPending_ = false;
        pending_.clear();
    }
    // Receivers may send back into "In" while this walks: those values join the walk.
    std::vector<std::size_t> sent;
    // size() is read again on each pass, so entries queued during the walk also lose this dt. For
    // example, a value queued with delay 0 is sent in this same update.
    for (std::size_t index = 0; index < pending_.size(); ++index) {
        pending_[index].remaining -= dt;
        if (pending_[index].remaining > 0.0f) continue;
        sent.push_back(index);
        send(index);
    }
    // Erasing happens only after the walk, so indices stay valid while send runs. Going from the
    // highest index down keeps the lower recorded indices pointing at the same entries.
    for (auto index = sent.rbegin(); index != sent.rend(); ++index)
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(*index));
}
