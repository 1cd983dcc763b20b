/*
 * Starting records the target as both current and original; stopping clears only the current one.
 */
#include "engine/2d/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
