/*
 * Keeps per-frame entries sorted by priority and timers in scheduling order, each held by a
 * shared_ptr with a removed mark. It also keeps, for each target, its pause state and a count of
 * its live callbacks. Unscheduling only marks an entry, and removeMarked erases marked entries
 * except while update runs. Update walks copies of both lists, so callbacks can change them
 * freely. Each scheduling call adds one to the target's count and each unmarking takes one away,
 * so the target's record goes when its last callback does.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::UpdateEntry {
    void* target;
    int priority;
    SchedulerFunc callback;
    bool removed = false;
};

struct Scheduler::Timer {
    void* target;
    std::string key;
    SchedulerFunc callback;
    float interval;
    float delay;
    unsigned int repeat;
    // Seconds gathered since the last call, or since scheduling while the delay is still pending;
    // runTimer subtracts what each call uses up.
    float elapsed = 0.0f;
    unsigned int timesExecuted = 0;
    bool waitingForDelay = false;
    bool removed = false;

    // repeat counts the extra calls. With repeat 0, the first call makes timesExecuted 1 > 0 and
    // ends the timer. REPEAT_FOREVER never ends it.
    bool finished() const { return repeat != REPEAT_FOREVER && timesExecuted > repeat; }
};

Scheduler::~Scheduler() = default;

void Scheduler::addCallbackFor(void* target, bool paused) {
    // try_emplace keeps an existing target's pause state; the paused flag only counts for a target
    // that is new to the map.
    ++targets_.try_emplace(target, TargetState{paused, 0}).first->second.callbacks;
}

void Scheduler::removeCallbackFor(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // A target with no callbacks left is forgotten, its pause too: the object
    // may be gone, and a new one at the same address must start afresh.
    if (--it->second.callbacks <= 0) targets_.erase(it);
}

bool Scheduler::startsPaused(const void* target, bool paused) const {
    auto it = targets_.find(target);
    return it != targets_.end() ? it->second.paused : paused;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target) return;
    // Read before unschedule. Replacing a paused target's only timer drops its count to 0 and
    // erases its record, and the new timer would then start unpaused.
    bool startPaused = startsPaused(target, paused);
    unschedule(key, target);
    // A negative interval is clamped to 0, which means every frame.
    auto timer = std::make_shared<Timer>(Timer{target, key, callback, std::max(interval, 0.0f), delay, repeat});
    timer->waitingForDelay = delay > 0.0f;
    timers_.push_back(timer);
    addCallbackFor(target, startPaused);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedulePerFrame(const SchedulerFunc& callback, void* target, int priority, bool paused) {
    if (!callback || !target) return;
    bool startPaused = startsPaused(target, paused);
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, callback});
    // upper_bound places the entry after every entry of equal priority, which keeps updates_
    // sorted. For example, priorities 0, 0, 5 with a new 0 become 0, 0, new 0, 5.
    auto after = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                  [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(after, entry);
    addCallbackFor(target, startPaused);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : timers_) {
        // Timers already marked are skipped, so each timer lowers the target's count only once.
        if (timer->removed || timer->target != target || timer->key != key) continue;
        timer->removed = true;
        removeCallbackFor(target);
    }
    removeMarked();
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : updates_) {
        if (entry->removed || entry->target != target) continue;
        entry->removed = true;
        removeCallbackFor(target);
    }
    removeMarked();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& entry : updates_) {
        if (entry->removed || entry->target != target) continue;
        entry->removed = true;
        removeCallbackFor(target);
    }
    for (auto& timer : timers_) {
        if (timer->removed || timer->target != target) continue;
        timer->removed = true;
        removeCallbackFor(target);
    }
    removeMarked();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) entry->removed = true;
    for (auto& timer : timers_) timer->removed = true;
    // Every count drops to zero, so all target records, pause states included, go at once.
    targets_.clear();
    removeMarked();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const std::shared_ptr<UpdateEntry>& e) { return !e->removed && e->target == target; });
}

void Scheduler::pauseTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    // With a time scale of 0, per-frame callbacks get 0 and no timer advances.
    dt *= timeScale_;
    updating_ = true;
    // Snapshots keep every entry alive while its callback runs, even if the
    // callback unschedules it, and leave entries added now for the next frame.
    auto updates = updates_;
    for (auto& entry : updates)
        if (!entry->removed && !isTargetPaused(entry->target)) entry->callback(dt);
    auto timers = timers_;
    for (auto& timer : timers)
        if (!timer->removed && !isTargetPaused(timer->target)) runTimer(*timer, dt);
    updating_ = false;
    removeMarked();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    // The timer is unscheduled before its last call so that the callback may schedule the same key
    // again without that new timer being removed.
    auto fire = [&](float elapsedTime) {
        ++timer.timesExecuted;
        SchedulerFunc callback = timer.callback;
        if (timer.finished()) unschedule(timer.key, timer.target);
        callback(elapsedTime);
    };
    timer.elapsed += dt;
    // For example, with delay 1, interval 0.5 and one frame of 1.6, the delay call fires with 1
    // and leaves 0.6. The loop below then fires once with 0.5 and leaves 0.1.
    if (timer.waitingForDelay) {
        if (timer.elapsed < timer.delay) return;
        timer.waitingForDelay = false;
        timer.elapsed -= timer.delay;
        fire(timer.delay);
    }
    if (timer.interval <= 0.0f) {
        // Every frame: one call with the time since the last call.
        if (!timer.removed && timer.elapsed > 0.0f) {
            float elapsed = timer.elapsed;
            timer.elapsed = 0.0f;
            fire(elapsed);
        }
        return;
    }
    // A long frame catches up with every interval it covered.
    while (!timer.removed && timer.elapsed >= timer.interval) {
        timer.elapsed -= timer.interval;
        fire(timer.interval);
    }
}

void Scheduler::removeMarked() {
    // While update walks its snapshots, marked entries stay in the lists; update calls this again
    // once it is done.
    if (updating_) return;
    std::erase_if(updates_, [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; });
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->removed; });
}

}  // namespace engine
