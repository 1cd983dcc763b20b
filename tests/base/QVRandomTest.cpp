#include <gtest/gtest.h>

#include "base/QVRandom.h"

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
    for (int value : first) {
        int again = QVRandom::next();
        EXPECT_EQ(again, value);
        EXPECT_GE(again, 0);
        EXPECT_LE(again, QVRandom::kMax);
    }
}
