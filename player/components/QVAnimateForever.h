#pragma once

#include "engine/2d/ActionInterval.h"

namespace engine {
class Animate3D;
}

// Loops a 3D animation, carrying the time past each end into the next run,
// until another animation fades it out: it then ends with its current run.
class QVAnimateForever : public engine::RepeatForever {
public:
    // A new autoreleased loop; null without an action.
    static QVAnimateForever* create(engine::Animate3D* animate);

    bool isDone() const override { return done_; }
    void step(float dt) override;
    // Stops the inner animation too, so the node no longer counts it as its current one.
    void stop() override;

    engine::Animate3D* animate() const;

private:
    QVAnimateForever() = default;

    bool done_ = false;
};
