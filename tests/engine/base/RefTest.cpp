#include <gtest/gtest.h>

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
