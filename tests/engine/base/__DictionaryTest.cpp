/*
 * Checks that setting a dictionary key again releases the value it held and that a missing key
 * gives null. Pooled objects keep their counts until the pool drains.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/DrainPool.h"
#include "engine/base/__Dictionary.h"
#include "engine/base/__String.h"

using engine::__Dictionary;
using engine::__String;

TEST(EngineDictionary, ReplacingAValueReleasesTheOldOne) {
    __Dictionary* dictionary = __Dictionary::create();
    __String* first = __String::create("1.5");
    __String* second = __String::create("2.5");
    first->retain();
    dictionary->setObject(first, "gravity");
    dictionary->setObject(second, "gravity");
    EXPECT_EQ(first->getReferenceCount(), 2u);  // ours and the pool's
    EXPECT_EQ(dictionary->objectForKey("gravity"), second);
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);
    EXPECT_EQ(dictionary->count(), 1u);
    drainPool();
    // The drain takes back the pool's reference, leaving only the test's own.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
}
