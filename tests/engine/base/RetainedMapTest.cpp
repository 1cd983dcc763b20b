/*
 * Tests a string-keyed map that retains each value it stores. It releases that value when the
 * value is replaced, erased, picked by eraseIf or dropped with the map. Inserting the same pointer
 * again, or inserting null, leaves the entry and its count as they were.
 */
#include <gtest/gtest.h>

#include "engine/base/DestructionProbe.h"
#include "engine/base/RetainedMap.h"

using engine::RetainedMap;

TEST(RetainedMap, HoldsOneReferenceUntilTheValueIsRemoved) {
    int destroyed = 0;
    auto* probe = new DestructionProbe(&destroyed);
    RetainedMap<DestructionProbe> map;
    map.insert("a", probe);
    // The test gives up its creation reference, so from here only the map's retain keeps the probe
    // alive.
    probe->release();
    EXPECT_EQ(map.get("a"), probe);
    EXPECT_EQ(map.get("b"), nullptr);
    EXPECT_EQ(destroyed, 0);
    map.erase("a");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(map.size(), 0u);
}

TEST(RetainedMap, ReplacingAValueReleasesTheOldOneAndKeepsTheSameOne) {
    int destroyed = 0;
    auto* first = new DestructionProbe(&destroyed);
    auto* second = new DestructionProbe(&destroyed);
    RetainedMap<DestructionProbe> map;
    map.insert("a", first);
    first->release();
    map.insert("a", second);
    EXPECT_EQ(destroyed, 1);
    map.insert("a", second);
    // The count is two: the test's creation reference and one from the map. Inserting the same
    // pointer again did not retain it a second time.
    EXPECT_EQ(second->getReferenceCount(), 2u);
    map.insert("a", nullptr);
    EXPECT_EQ(map.get("a"), second);
    second->release();
}

TEST(RetainedMap, EraseIfDropsThePickedValuesOnly) {
    int destroyed = 0;
    RetainedMap<DestructionProbe> map;
    auto* kept = new DestructionProbe(&destroyed);
    map.insert("kept", kept);
    map.insert("also", kept);
    for (const char* name : {"x", "y"}) {
        auto* dropped = new DestructionProbe(&destroyed);
        map.insert(name, dropped);
        dropped->release();
    }
    map.eraseIf([kept](DestructionProbe* value) { return value != kept; });
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(map.size(), 2u);
    // kept started at one and gained one for each of its two keys, giving three.
    EXPECT_EQ(kept->getReferenceCount(), 3u);
    kept->release();
}

TEST(RetainedMap, GivesUpEveryValueWhenItGoes) {
    int destroyed = 0;
    {
        RetainedMap<DestructionProbe> map;
        for (const char* name : {"a", "b", "c"}) {
            auto* probe = new DestructionProbe(&destroyed);
            map.insert(name, probe);
            probe->release();
        }
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 3);
}
