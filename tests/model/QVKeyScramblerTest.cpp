/*
 * Tests QVKeyScrambler: scrambling keeps the length and is undone by unscrambling with the same
 * user id, the key repeats every 64 bytes, and buildKey gives the same key for the same id and
 * different keys for different ids.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/QVKeyScrambler.h"

TEST(KeyScrambler, UnscramblesWhatItScrambled) {
    std::string plain;
    for (int i = 0; i < 300; ++i) plain += static_cast<char>(i * 7);
    std::string scrambled = QVKeyScrambler::scramble(plain, "User 42");
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_NE(scrambled, plain);
    EXPECT_EQ(QVKeyScrambler::unscramble(scrambled, "User 42"), plain);
}

TEST(KeyScrambler, KeyRepeatsEvery64Bytes) {
    std::string zeros(200, '\0');
    std::string scrambled = QVKeyScrambler::scramble(zeros, "abc");
    EXPECT_EQ(scrambled.substr(0, 64), scrambled.substr(64, 64));
    // Bytes 128 to 135 repeat bytes 0 to 7, two periods on.
    EXPECT_EQ(scrambled.substr(0, 72 - 64), scrambled.substr(128, 8));
}

TEST(KeyScrambler, KeyDependsOnTheUserId) {
    EXPECT_NE(QVKeyScrambler::buildKey("first"), QVKeyScrambler::buildKey("second"));
    EXPECT_EQ(QVKeyScrambler::buildKey(""), QVKeyScrambler::buildKey(""));
}
