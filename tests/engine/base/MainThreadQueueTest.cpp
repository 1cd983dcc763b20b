/*
 * Checks the static main-thread queue. Work posted from any thread runs only inside drain, in
 * posting order, and work that a running item posts waits for the next drain.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"

TEST(MainThreadQueue, RunsWorkFromOtherThreadsOnDrainInPostingOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        engine::MainThreadQueue::post([&] { order.push_back(1); });
        engine::MainThreadQueue::post([&] { order.push_back(2); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    engine::MainThreadQueue::drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    engine::MainThreadQueue::post([&] {
        ++runs;
        engine::MainThreadQueue::post([&] { ++runs; });
    });
    engine::MainThreadQueue::drain();
    EXPECT_EQ(runs, 1);
    // The nested post stays queued, so a single drain never loops on work it adds itself.
    EXPECT_EQ(engine::MainThreadQueue::pendingCount(), 1u);
    engine::MainThreadQueue::drain();
    EXPECT_EQ(runs, 2);
}
