/*
 * Tests the random generator's fixed sequence, its repeat for the same seed, and how the launch
 * seed is read from the environment or falls back to a given value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/QVRandom.h"
#include "support/LogCapture.h"

TEST(Random, FollowsTheLinearCongruentialSequence) {
    QVRandom::seed(1);
    // s = s * 214013 + 2531011; value = (s >> 16) & 0x7FFF
    EXPECT_EQ(QVRandom::next(), 41);
    EXPECT_EQ(QVRandom::next(), 18467);
    EXPECT_EQ(QVRandom::next(), 6334);
}

TEST(Random, SameSeedSameSequenceWithinRange) {
    QVRandom::seed(12345);
    int first[20];
    for (int& value : first) value = QVRandom::next();
    QVRandom::seed(12345);
    // Reseeding with the same value must replay the same 20 values, and each one must lie from 0
    // to kMax.
    for (int value : first) {
        int again = QVRandom::next();
        EXPECT_EQ(again, value);
        EXPECT_GE(again, 0);
        EXPECT_LE(again, QVRandom::kMax);
    }
}

TEST(Random, LaunchSeedIsTheTimeWhenNoSeedIsSet) {
    ::unsetenv("QV_RANDOM_SEED");
    LogCapture log;
    // With the variable unset, the argument comes back unchanged and nothing is logged.
    EXPECT_EQ(QVRandom::launchSeed(1765800000), 1765800000u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Random, LaunchSeedTakesASetSeedAndLogsOneItCannotRead) {
    struct Case {
        const char* text;
        std::uint32_t seed;
        bool logged;
    };
    // Only whole numbers from 0 to 4294967295 are taken. Values past that range, negative values,
    // trailing text and the empty string fall back to 77 and log the text.
    const Case cases[] = {
        {"42", 42u, false},
        {"0", 0u, false},
        {"4294967295", 4294967295u, false},
        {"4294967296", 77u, true},
        {"-1", 77u, true},
        {"12abc", 77u, true},
        {"", 77u, true},
    };
    for (const Case& c : cases) {
        ::setenv("QV_RANDOM_SEED", c.text, 1);
        LogCapture log;
        EXPECT_EQ(QVRandom::launchSeed(77), c.seed) << c.text;
        EXPECT_EQ(log.contains(std::string("QV_RANDOM_SEED - not a seed from 0 to 4294967295: ") + c.text), c.logged)
            << c.text;
    }
    ::unsetenv("QV_RANDOM_SEED");
}
