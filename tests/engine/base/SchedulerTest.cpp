/*
 * Drives the frame scheduler, using plain structs as targets and lambdas as callbacks. It checks
 * per-frame ordering, keyed timers with interval, repeat and delay, pausing, time scale, and
 * changes made from inside a running callback. Each test builds its own Scheduler and moves time
 * only through update, passing the frame time in seconds. Targets are told apart by address, so
 * several cases check that a target's pause goes away once its last callback does, whichever way
 * that callback is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"

using engine::Scheduler;

namespace {

// Plain objects stand for scheduler targets; only their addresses matter.
struct Target {
    int id;
};

}  // namespace

TEST(Scheduler, RunsPerFrameCallbacksByPriorityThenSchedulingOrder) {
    Scheduler scheduler;
    Target a{1}, b{2}, c{3}, d{4};
    std::vector<int> order;
    // record returns a callback that appends its id, so the vector shows the order of the calls.
    auto record = [&](int id) { return [&order, id](float) { order.push_back(id); }; };
    scheduler.schedulePerFrame(record(1), &a, 0, false);
    scheduler.schedulePerFrame(record(2), &b, -5, false);
    scheduler.schedulePerFrame(record(3), &c, 0, false);
    scheduler.schedulePerFrame(record(4), &d, 3, false);

    scheduler.update(0.016f);

    // Lower priority runs first: b at -5, then a and c at 0 in the order they were scheduled, then
    // d at 3.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
}

TEST(Scheduler, PausedTargetKeepsItsCallbacksButSkipsThem) {
    Scheduler scheduler;
    Target target{1};
    int frames = 0, ticks = 0;
    scheduler.schedulePerFrame([&](float) { ++frames; }, &target, 0, false);
    scheduler.schedule([&](float) { ++ticks; }, &target, 0.5f, false, "tick");

    scheduler.pauseTarget(&target);
    // A whole second passes while paused; neither callback runs, but both stay registered.
    scheduler.update(1.0f);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));

    scheduler.resumeTarget(&target);
    // After the resume, half a second is enough for the 0.5 s timer to fire once alongside the
    // per-frame callback.
    scheduler.update(0.5f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(ticks, 1);
}

TEST(Scheduler, ACallbackAddedToAPausedTargetWithCallbacksWaitsForItToResume) {
    struct Case {
        const char* name;
        // Gives the target a callback before the pause, so the pause lands on a target the
        // scheduler already holds.
        void (*scheduleBefore)(Scheduler&, Target&);
    };
    const Case cases[] = {
        {"another timer", [](Scheduler& s, Target& t) { s.schedule([](float) {}, &t, 0.0f, false, "other"); }},
        {"an update", [](Scheduler& s, Target& t) { s.schedulePerFrame([](float) {}, &t, 0, false); }},
        {"the timer it replaces", [](Scheduler& s, Target& t) { s.schedule([](float) {}, &t, 0.0f, false, "tick"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        Target target{1};
        c.scheduleBefore(scheduler, target);
        scheduler.pauseTarget(&target);

        int ticks = 0;
        // The caller asks for a running callback: the target's pause wins.
        scheduler.schedule([&](float) { ++ticks; }, &target, 0.0f, false, "tick");
        EXPECT_TRUE(scheduler.isTargetPaused(&target));
        scheduler.update(0.1f);
        EXPECT_EQ(ticks, 0);

        scheduler.resumeTarget(&target);
        scheduler.update(0.1f);
        // Once resumed, the interval-zero timer fires on the first update.
        EXPECT_EQ(ticks, 1);
    }
}

// Whichever way its last callback goes, a target is forgotten with its pause:
// a new object at the same address runs what it schedules.
TEST(Scheduler, ATargetLeftWithoutCallbacksIsForgottenWithItsPause) {
    struct Case {
        const char* name;
        // False for the case where pause is called on a target with nothing scheduled.
        bool hadCallbacks;
        void (*removeEverything)(Scheduler&, Target&);
    };
    const Case cases[] = {
        {"nothing was scheduled", false, [](Scheduler&, Target&) {}},
        {"one by one", true,
         [](Scheduler& s, Target& t) {
             s.unschedule("a", &t);
             s.unschedule("b", &t);
             s.unscheduleUpdate(&t);
         }},
        {"all for the target", true, [](Scheduler& s, Target& t) { s.unscheduleAllForTarget(&t); }},
        {"all", true, [](Scheduler& s, Target&) { s.unscheduleAll(); }},
        {"by another target's callback during a frame", true,
         [](Scheduler& s, Target& t) {
             Target other{2};
             s.schedulePerFrame([&s, &t](float) { s.unscheduleAllForTarget(&t); }, &other, 0, false);
             // other lives only inside this lambda. Its callback removes the target during a real
             // frame, and is then removed itself before other's address goes out of scope.
             s.update(0.1f);
             s.unscheduleAllForTarget(&other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        Target target{1};
        if (c.hadCallbacks) {
            scheduler.schedule([](float) {}, &target, 0.0f, false, "a");
            scheduler.schedule([](float) {}, &target, 0.5f, false, "b");
            scheduler.schedulePerFrame([](float) {}, &target, 0, false);
        }
        scheduler.pauseTarget(&target);
        c.removeEverything(scheduler, target);
        EXPECT_FALSE(scheduler.isTargetPaused(&target));

        int ticks = 0, frames = 0;
        scheduler.schedule([&](float) { ++ticks; }, &target, 0.0f, false, "tick");
        scheduler.schedulePerFrame([&](float) { ++frames; }, &target, 0, false);
        // Scheduling anew at the same address must not bring the old pause back.
        EXPECT_FALSE(scheduler.isTargetPaused(&target));
        scheduler.update(0.1f);
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(frames, 1);
    }
}

TEST(Scheduler, AFinishedTimerTakesItsTargetsPauseWithIt) {
    Scheduler scheduler;
    Target target{1};
    int fired = 0;
    // With repeat 0 the timer fires once and finishes, and the later pause then finds no target
    // left to hold it.
    scheduler.schedule([&](float) { ++fired; }, &target, 0.0f, 0, 0.0f, false, "once");
    scheduler.update(0.1f);
    ASSERT_EQ(fired, 1);
    scheduler.pauseTarget(&target);
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

TEST(Scheduler, TimersHonourIntervalRepeatAndDelay) {
    struct Case {
        float interval;
        unsigned int repeat;
        float delay;
        int frames;  // of 0.25 s each
        int expectedCalls;
    };
    // Each frame is 0.25 s. Eight frames make two seconds, so a one-second forever timer fires
    // twice. With interval 0.5 and repeat 2, twenty frames (5 s) still stop at three calls. A
    // one-second delay fires on the fourth frame but not the third.
    const Case cases[] = {
        {1.0f, Scheduler::REPEAT_FOREVER, 0.0f, 8, 2},  // every second for two seconds
        {0.5f, 0, 0.0f, 8, 1},                          // once, after the interval
        {0.5f, 2, 0.0f, 20, 3},                         // repeat + 1 calls in all
        {1.0f, 1, 1.0f, 3, 0},                          // still waiting for the delay
        {1.0f, 1, 1.0f, 4, 1},                          // the delay ends with a call
        {0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 5, 5},  // interval 0 runs every frame
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        Target target{1};
        int calls = 0;
        scheduler.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "timer");
        for (int i = 0; i < c.frames; ++i) scheduler.update(0.25f);
        EXPECT_EQ(calls, c.expectedCalls) << c.interval << " " << c.repeat << " " << c.delay << " " << c.frames;
    }
}

TEST(Scheduler, FinishedTimerIsNoLongerScheduled) {
    Scheduler scheduler;
    Target target{1};
    scheduler.schedule([](float) {}, &target, 0.1f, 0, 0.0f, false, "once");
    EXPECT_TRUE(scheduler.isScheduled("once", &target));
    // The 0.2 s frame passes the 0.1 s interval, so the one-shot timer fires and is removed.
    scheduler.update(0.2f);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndOthersDuringTheFrame) {
    Scheduler scheduler;
    Target a{1}, b{2};
    int aCalls = 0, bCalls = 0;
    scheduler.schedulePerFrame(
        [&](float) {
            ++aCalls;
            // a removes itself and b during its own call; b, at priority 1, would otherwise have
            // run later in the same frame.
            scheduler.unscheduleUpdate(&a);
            scheduler.unscheduleAllForTarget(&b);
        },
        &a, 0, false);
    scheduler.schedulePerFrame([&](float) { ++bCalls; }, &b, 1, false);

    scheduler.update(0.1f);
    scheduler.update(0.1f);

    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_FALSE(scheduler.isUpdateScheduled(&a));
}

TEST(Scheduler, CallbackScheduledDuringAFrameFirstRunsOnTheNext) {
    Scheduler scheduler;
    Target a{1}, b{2};
    int bCalls = 0;
    scheduler.schedulePerFrame(
        [&](float) { scheduler.schedulePerFrame([&](float) { ++bCalls; }, &b, -1, false); }, &a, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(bCalls, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(bCalls, 1);
}

TEST(Scheduler, UnscheduleRemovesOneKeyOnlyAndUnscheduleAllEverything) {
    Scheduler scheduler;
    Target target{1};
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &target, 0.0f, false, "first");
    scheduler.schedule([&](float) { ++second; }, &target, 0.0f, false, "second");
    scheduler.unschedule("first", &target);
    scheduler.update(0.1f);
    // first was removed before any update, so it never fires, while its sibling key still does.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    scheduler.unscheduleAll();
    scheduler.update(0.1f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(scheduler.isScheduled("second", &target));
}

TEST(Scheduler, ReschedulingAKeyReplacesItsCallback) {
    Scheduler scheduler;
    Target target{1};
    std::string ran;
    scheduler.schedule([&](float) { ran += "old"; }, &target, 0.0f, false, "key");
    // A second call with the same key replaces the first rather than adding another timer, so only
    // "new" is recorded.
    scheduler.schedule([&](float) { ran += "new"; }, &target, 0.0f, false, "key");
    scheduler.update(0.1f);
    EXPECT_EQ(ran, "new");
}

TEST(Scheduler, TimeScaleStretchesTheFrameTime) {
    Scheduler scheduler;
    Target target{1};
    float seen = 0.0f;
    scheduler.schedulePerFrame([&](float dt) { seen = dt; }, &target, 0, false);
    scheduler.setTimeScale(0.5f);
    // With a scale of 0.5, a 0.2 s frame reaches the callbacks as 0.1 s.
    scheduler.update(0.2f);
    EXPECT_FLOAT_EQ(seen, 0.1f);
}
