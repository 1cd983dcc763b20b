#include <gtest/gtest.h>

#include <cstddef>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/DestructionProbe.h"
#include "engine/base/Ref.h"

TEST(Ref, StartsWithOneReferenceAndIsDeletedWhenTheLastGoes) {
    int destroyed = 0;
    auto* probe = new DestructionProbe(&destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    probe->release();
    EXPECT_EQ(destroyed, 0);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

namespace {

// Its storage outlives it, so a release after the last one reads the spent
// count instead of freed memory.
class StaticStorageProbe : public engine::Ref {
public:
    static void* operator new(std::size_t) { return storage; }
    static void operator delete(void*) {}

private:
    alignas(std::max_align_t) static inline unsigned char storage[64];
};

}  // namespace

TEST(RefDeathTest, ReleasingPastTheLastReferenceIsAnAssertion) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    static_assert(sizeof(StaticStorageProbe) <= 64);
    EXPECT_DEATH(
        {
            auto* probe = new StaticStorageProbe();
            probe->release();
            probe->release();
        },
        "no references left");
#endif
}
