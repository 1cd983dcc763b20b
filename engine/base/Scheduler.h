#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Runs per-frame callbacks and timed callbacks for any kind of target (nodes
// or plain objects, identified by address). Callbacks may schedule and
// unschedule anything, themselves included, while the scheduler runs them;
// what is scheduled during a frame first runs on the next one.
class Scheduler : public Ref {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler() = default;
    ~Scheduler() override;

    // Advances every callback by dt (scaled by the time scale): per-frame
    // callbacks first, lower priority first and equal priorities in the order
    // they were scheduled; then the timed callbacks in scheduling order.
    void update(float dt);

    // Calls `callback` every `interval` seconds (every frame when 0), first
    // after `delay` when delay > 0, and `repeat` + 1 times in all (or for ever
    // with REPEAT_FOREVER). Scheduling an existing key of the target replaces
    // that callback and restarts its timing.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused, const std::string& key);

    // One callback per target, run every frame with the frame time. A second
    // call for the same target replaces the callback and moves it to the new
    // priority.
    void schedulePerFrame(const SchedulerFunc& callback, void* target, int priority, bool paused);
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
    }

    // A target left without callbacks, by any of these or by a timer that is
    // done, is forgotten with its paused state, so that a new object at the
    // same address starts afresh.
    void unschedule(const std::string& key, void* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    // A paused target's callbacks keep their timing but do not run, and those
    // scheduled while it is paused wait for it too. A target without callbacks
    // has nothing to pause: its next scheduling call's paused flag decides.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

private:
    struct UpdateEntry;
    struct Timer;
    struct TargetState {
        bool paused = false;
        int callbacks = 0;
    };

    using TargetMap = std::unordered_map<const void*, TargetState>;

    void addCallbackFor(void* target, bool paused);
    void removeCallbackFor(void* target);
    bool startsPaused(const void* target, bool paused) const;
    void runTimer(Timer& timer, float dt);
    void removeMarked();

    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    TargetMap targets_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace engine
