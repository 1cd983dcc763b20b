/*
 * Tests the engine's reference count. An object starts at one, retain and release move the count,
 * and the last release destroys it. An extra release stops debug builds, while builds without
 * assertions log it and ignore it.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/DestructionProbe.h"
#include "engine/base/Ref.h"
#include "support/LogCapture.h"
#include "support/Sanitized.h"

TEST(Ref, StartsWithOneReferenceAndIsDeletedWhenTheLastGoes) {
    int destroyed = 0;
    auto* probe = new DestructionProbe(&destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    probe->release();
    EXPECT_EQ(destroyed, 0);
    // This release takes the count from one to zero and runs the destructor, which bumps
    // destroyed.
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

namespace {

// Its storage outlives it, so a release after the last one reads the spent
// count instead of freed memory.
class StaticStorageProbe : public engine::Ref {
public:
    ~StaticStorageProbe() override { ++destroyed; }
    static void* operator new(std::size_t) { return storage; }
    static void operator delete(void*) {}

    static inline int destroyed = 0;

private:
    // Sized and aligned for any scalar type; each test that uses the class asserts that it fits in
    // these 64 bytes.
    alignas(std::max_align_t) static inline unsigned char storage[64];
};

}  // namespace

// What the builds without assertions (the tests' and the player's) do.
TEST(Ref, ReleasingPastTheLastReferenceIsLoggedAndIgnored) {
#ifndef NDEBUG
    GTEST_SKIP() << "this build stops on it instead";
#else
    if (kSanitized) GTEST_SKIP() << "the sanitizers stop on the call to a destroyed object first";
    static_assert(sizeof(StaticStorageProbe) <= 64);
    LogCapture log;
    StaticStorageProbe::destroyed = 0;
    engine::Ref* probe = new StaticStorageProbe();
    probe->release();
    ASSERT_EQ(StaticStorageProbe::destroyed, 1);
    // This release reaches an object whose count is already zero: the destructor must not run
    // again and the count must stay at zero.
    probe->release();
    EXPECT_EQ(StaticStorageProbe::destroyed, 1);
    EXPECT_EQ(probe->getReferenceCount(), 0u) << "the count does not wrap round";
    EXPECT_TRUE(log.contains("Ref::release - released an object with no references left; ignored"));
#endif
}

TEST(RefDeathTest, ReleasingPastTheLastReferenceIsAnAssertionInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    static_assert(sizeof(StaticStorageProbe) <= 64);
    // The double release sits inside the death block, so the assertion ends only the child process
    // that gtest runs it in.
    EXPECT_DEATH(
        {
            engine::Ref* probe = new StaticStorageProbe();
            probe->release();
            probe->release();
        },
        "no references left");
#endif
}
