#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over time, driven by the action manager once per
// frame: startWithTarget when it is run, step with each frame's time until
// isDone, then stop. Subclasses may override any of the four.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // Progress in [0, 1] of the action's span.
    virtual void update(float time);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Not retained: the action manager keeps the target alive while the
    // action runs.
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0.0f;
};

}  // namespace engine
