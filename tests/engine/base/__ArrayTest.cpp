/*
 * Checks that the engine array retains an element once for each slot it fills. removeObject drops
 * only the first match, and releasing the array releases what is left.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/DrainPool.h"
#include "engine/base/__Array.h"
#include "engine/base/__String.h"

using engine::__Array;
using engine::__String;

TEST(EngineArray, HoldsAReferenceOnEachElementUntilRemoved) {
    __Array* array = __Array::create();
    array->retain();
    __String* a = __String::create("a");
    __String* b = __String::create("b");
    array->addObject(a);
    array->addObject(b);
    array->addObject(a);
    // After the pool drains, a's count of two comes only from its two slots.
    drainPool();

    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    array->removeObject(a);
    EXPECT_EQ(array->getObjectAtIndex(0), b);
    EXPECT_EQ(array->getObjectAtIndex(1), a);
    EXPECT_EQ(array->getObjectAtIndex(2), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1u);

    b->retain();
    array->release();
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
}
