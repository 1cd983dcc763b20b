/*
 * Wraps one Animate3D in a RepeatForever whose step advances it and, when a run ends, restarts it
 * with the time past the end carried over, unless the run ended while fading out.
 */
#include "components/QVAnimateForever.h"

#include <cmath>

#include "engine/3d/Animate3D.h"
#include "engine/scene/Node.h"

QVAnimateForever* QVAnimateForever::create(engine::Animate3D* animate) {
    if (!animate) return nullptr;
    auto* loop = new QVAnimateForever();
    loop->initWithAction(animate);
    loop->autorelease();
    return loop;
}

engine::Animate3D* QVAnimateForever::animate() const { return static_cast<engine::Animate3D*>(inner_); }

void QVAnimateForever::step(float dt) {
    engine::Animate3D* inner = animate();
    inner->step(dt);
    if (!inner->isDone()) return;
    if (inner->getState() == engine::Animate3D::Animate3DState::FadeOut) {
        done_ = true;
        if (target_) target_->stopAction(this);
        return;
    }
    const float duration = inner->getDuration();
    // Read before the restart below begins a new run.
    float overshoot = inner->getElapsed() - duration;
    startWithTarget(target_);
    // A loop without length restarts at 0: carrying time over would divide by zero and never end.
    if (duration <= 0.0f) return;
    // A duration of 2 and an elapsed time of 7 leave 5, cut to 1.
    if (overshoot > duration) overshoot = std::fmod(overshoot, duration);
    step(0.0f);
    step(overshoot);
}

void QVAnimateForever::stop() {
    if (inner_) inner_->stop();
    engine::RepeatForever::stop();
}
