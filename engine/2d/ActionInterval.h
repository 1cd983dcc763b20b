#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/2d/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

// An action spread over its duration: each step advances the elapsed time
// and calls update with the fraction done.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return elapsed_; }

    bool isDone() const override { return elapsed_ >= duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    float elapsed_ = 0.0f;
    bool firstTick_ = true;
};

// Runs another action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    FiniteTimeAction* getInnerAction() const { return inner_; }

    bool isDone() const override { return total_ >= times_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    ~Repeat() override;

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int total_ = 0;
};

// Runs another action again and again; never done unless a subclass says so.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ActionInterval* getInnerAction() const { return inner_; }

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ~RepeatForever() override;

protected:
    RepeatForever() = default;
    bool initWithAction(ActionInterval* action);

    ActionInterval* inner_ = nullptr;
};

// Runs actions one after the other.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    ~Sequence() override;

protected:
    Sequence() = default;

    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;  // fraction of the whole at which each action ends
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

// Changes the target's opacity to a value over the duration.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

    uint8_t toOpacity_ = 0;
    uint8_t fromOpacity_ = 0;
};

// Fades the target to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

// Fades the target to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// Shows the frames of an animation on a sprite target, each for its delay.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    ~Animate() override;

protected:
    Animate() = default;

    Animation* animation_ = nullptr;
    std::vector<float> splitTimes_;  // fraction of one loop at which each frame starts
    int nextFrame_ = 0;
    unsigned int executedLoops_ = 0;
    SpriteFrame* originalFrame_ = nullptr;
};

// Calls a function once.
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(const std::function<void()>& function);

    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float time) override;

protected:
    CallFunc() = default;

    std::function<void()> function_;
    bool done_ = false;
};

}  // namespace engine
