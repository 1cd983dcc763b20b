/*
 * Counts down the model's timer value, sends true on Timeout each time it runs out and starts
 * again from the full value; a value of zero or less fires on every update. Elapsed time is never
 * reset.
 */
#include "components/QVComponentTimer.h"

#include "model/components/logic/QVModelComponentTimer.h"

void QVComponentTimer::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    remaining_ = drawInterval();
    elapsed_ = 0.0f;
}

float QVComponentTimer::drawInterval() const {
    auto timer = modelCast<QVModelComponentTimer>(model());
    return timer ? timer->timer() : 0.0f;
}

void QVComponentTimer::update(float dt) {
    remaining_ -= dt;
    if (remaining_ <= 0.0f) {
        emitBool(modelAttribute("Timeout"), true);
        // The overshoot is not carried into the next interval.
        remaining_ = drawInterval();
    }
    elapsed_ += dt;
    emitNumber(modelAttribute("Time"), elapsed_);
}
