/*
 * Implements the timed actions and their composites. ActionInterval::step turns elapsed time into
 * a fraction of the duration and passes it to update. Repeat, Sequence and Animate map that
 * fraction onto their parts, driving inner actions through startWithTarget, update and stop, while
 * RepeatForever steps its inner action and restarts it when it is done. Create functions return
 * autoreleased objects and hold their inner actions until the destructors release them.
 */
#include "engine/2d/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// ActionInterval

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0, which step treats as finished: it passes progress 1 on the
    // first step.
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0.0f;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first step only starts the clock, so an action run in the middle of
    // a frame does not jump ahead by that whole frame.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0f;
    } else {
        elapsed_ += dt;
    }
    // With a duration of 2 and frames of 0.5 s, successive steps pass 0, 0.25, 0.5, 0.75 and 1; a
    // zero duration passes 1 at once.
    float progress = duration_ > 0.0f ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(progress);
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    // The span is one run's length times the count, e.g. 0.5 s × 3 = 1.5 s; a count of 0 makes
    // isDone true from the start.
    initWithDuration(action->getDuration() * static_cast<float>(times));
    setRetained(inner_, action);
    times_ = times;
    return true;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (total_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float time) {
    if (total_ >= times_) return;
    float runs = time * static_cast<float>(times_);
    // These are the whole runs finished so far, or all of them once time reaches 1: with times_ 3
    // and time 0.5, runs is 1.5 and finished is 1.
    unsigned int finished = time >= 1.0f ? times_ : static_cast<unsigned int>(std::floor(runs));
    while (total_ < finished) {
        inner_->update(1.0f);
        inner_->stop();
        ++total_;
        if (total_ < times_) inner_->startWithTarget(target_);
    }
    // The current run gets the leftover, here 1.5 − 1 = 0.5, after every run passed this frame has
    // been completed and stopped in the loop above.
    if (total_ < times_) inner_->update(runs - static_cast<float>(total_));
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->initWithAction(action);
    repeat->autorelease();
    return repeat;
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    setRetained(inner_, action);
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone()) return;
    // Carry the time past the inner action's end into its next run.
    float overshoot = inner_->getElapsed() - inner_->getDuration();
    // With an inner duration of 1 and elapsed 1.3, overshoot is 0.3; a long frame reaching 3.3 is
    // trimmed to the same 0.3 instead of spanning several runs.
    if (inner_->getDuration() > 0.0f) overshoot = std::fmod(overshoot, inner_->getDuration());
    inner_->startWithTarget(target_);
    // The first step after a start only resets the clock, so without this zero step the overshoot
    // step would be lost.
    inner_->step(0.0f);
    if (overshoot > 0.0f) inner_->step(overshoot);
}

// Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        sequence->actions_.push_back(action);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    float end = 0.0f;
    for (FiniteTimeAction* action : sequence->actions_) {
        end += action->getDuration();
        // Ends are cumulative fractions of the total: durations 1 and 3 give 0.25 and 1. If the
        // total is 0, every end is 1.
        sequence->ends_.push_back(total > 0.0f ? end / total : 1.0f);
    }
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float time) {
    // Each action the time has passed, or every one at time 1, is completed at 1 and stopped, so a
    // jump still finishes those in between, in order. With ends 0.25 and 1 and time 0.5, the
    // second action gets (0.5 − 0.25) / 0.75 ≈ 0.33.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        float begin = current_ == 0 ? 0.0f : ends_[current_ - 1];
        float end = ends_[current_];
        if (time < end && time < 1.0f) {
            action->update(end > begin ? (time - begin) / (end - begin) : 1.0f);
            return;
        }
        action->update(1.0f);
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// DelayTime

DelayTime* DelayTime::create(float duration) {
    // Nothing overrides update, so the action only takes up its duration, for example inside a
    // Sequence.
    auto* delay = new DelayTime();
    delay->initWithDuration(duration);
    delay->autorelease();
    return delay;
}

// FadeTo, FadeOut, FadeIn

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new FadeTo();
    fade->initWithDuration(duration, opacity);
    fade->autorelease();
    return fade;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    toOpacity_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!target_) return;
    // The value moves linearly from start to goal: from 255 to 0 at 0.25 gives 191.25, which is
    // clamped to the byte range and truncated to 191.
    float value = static_cast<float>(fromOpacity_) + (static_cast<float>(toOpacity_) - fromOpacity_) * time;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeOut* FadeOut::create(float duration) {
    auto* fade = new FadeOut();
    fade->initWithDuration(duration, 0);
    fade->autorelease();
    return fade;
}

FadeIn* FadeIn::create(float duration) {
    auto* fade = new FadeIn();
    fade->initWithDuration(duration, 255);
    fade->autorelease();
    return fade;
}

// Animate

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate();
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    setRetained(animate->animation_, animation);
    float units = 0.0f;
    float total = animation->getTotalDelayUnits();
    for (AnimationFrame* frame : animation->getFrames()) {
        // Each frame starts at its share of the delay units before it: units 1, 1, 2 give starts
        // 0, 0.25, 0.5. With no units, every frame starts at 0.
        animate->splitTimes_.push_back(total > 0.0f ? units / total : 0.0f);
        units += frame->getDelayUnits();
    }
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // The sprite's frame at start is kept so that stop can put it back; a target that is not a
    // Sprite keeps nothing.
    setRetained(originalFrame_, sprite ? sprite->getSpriteFrame() : nullptr);
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_);
    ActionInterval::stop();
}

void Animate::update(float time) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const std::vector<AnimationFrame*>& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned int loops = std::max(animation_->getLoops(), 1u);
    if (time < 1.0f) {
        // With 2 loops and time 0.6, span is 1.2: loop 1 begins, the frame scan restarts at frame
        // 0, and time becomes about 0.2. At time 1 the fraction stays 1, showing the last frame.
        float span = time * static_cast<float>(loops);
        auto loop = static_cast<unsigned int>(span);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        time = std::fmod(span, 1.0f);
    }
    // Shows the last frame whose start has been reached.
    int shown = -1;
    // With starts 0, 0.25, 0.5, nextFrame_ 0 and time 0.3, frame 1 is shown and the next scan
    // begins at 2; when no new frame is due, the sprite is left alone.
    for (int i = nextFrame_; i < static_cast<int>(frames.size()); ++i) {
        if (splitTimes_[static_cast<size_t>(i)] > time) break;
        shown = i;
    }
    if (shown < 0) return;
    sprite->setSpriteFrame(frames[static_cast<size_t>(shown)]->getSpriteFrame());
    nextFrame_ = shown + 1;
}

// CallFunc

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* call = new CallFunc();
    call->function_ = function;
    call->autorelease();
    return call;
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void CallFunc::step(float) {
    update(1.0f);
}

void CallFunc::update(float) {
    // The flag keeps a second update, such as the closing one from an enclosing Sequence, from
    // calling the function again.
    if (done_) return;
    done_ = true;
    if (function_) function_();
}

}  // namespace engine
