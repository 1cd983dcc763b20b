/*
 * Tests the autorelease pool's clear: it releases once for each autorelease call, leaves objects
 * with other owners alive, and holds objects autoreleased during a clear until the next one.
 * DestructionProbe counts destructions into a local int, so each test sees exactly when the last
 * reference went.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/DestructionProbe.h"
#include "engine/base/Ref.h"

TEST(AutoreleasePool, DrainGivesUpTheAutoreleasedReferenceOnly) {
    int destroyed = 0;
    auto* kept = new DestructionProbe(&destroyed);
    auto* dropped = new DestructionProbe(&destroyed);
    kept->autorelease();
    dropped->autorelease();
    // The extra reference is why clear leaves kept alive at a count of 1.
    kept->retain();
    auto* pool = engine::PoolManager::getInstance()->getCurrentPool();
    EXPECT_TRUE(pool->contains(kept));

    pool->clear();

    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(pool->size(), 0u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(AutoreleasePool, ObjectAutoreleasedTwiceIsReleasedTwice) {
    int destroyed = 0;
    auto* probe = new DestructionProbe(&destroyed);
    // Retained once and autoreleased twice, so both releases from clear are needed to destroy it.
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePool, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    int destroyed = 0;
    // Its destructor autoreleases a fresh object, as a node tree being torn
    // down may do.
    struct Spawner : engine::Ref {
        int* destroyed;
        explicit Spawner(int* d) : destroyed(d) {}
        // The destructor runs inside clear and autoreleases into the very pool being cleared.
        ~Spawner() override { (new DestructionProbe(destroyed))->autorelease(); }
    };
    (new Spawner(&destroyed))->autorelease();
    auto* pool = engine::PoolManager::getInstance()->getCurrentPool();
    pool->clear();
    EXPECT_EQ(destroyed, 0);
    // The first clear destroys only the spawner; its new probe stays pooled and is destroyed by
    // the second clear.
    EXPECT_EQ(pool->size(), 1u);
    pool->clear();
    EXPECT_EQ(destroyed, 1);
}
