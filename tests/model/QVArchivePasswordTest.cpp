/*
 * Tests pin QVArchivePassword's scramble and unscramble pair. Each fixed pair must map both ways,
 * and any byte string must round-trip. Text that is not well-formed must unscramble to an empty
 * password. The build's stored scrambled password must unscramble to a non-empty password that
 * scrambles back to the same text and does not appear inside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/QVArchivePassword.h"

TEST(ArchivePassword, ScramblesWithItsFixedTable) {
    // Pinned: archives written by the tools must keep opening with the player.
    struct Case {
        std::string password, scrambled;
    };
    const Case cases[] = {
        {"", ""},
        {"A", "fQ=="},
        {"AB", "feU="},
        {"ABC", "feUS"},
        {"ABCDEFGHI", "feUSptNLPIB1"},
    };
    // Each pair is checked in both directions, so a change to either function alone breaks the
    // pinned text.
    for (const auto& c : cases) {
        EXPECT_EQ(QVArchivePassword::scramble(c.password), c.scrambled) << c.password;
        EXPECT_EQ(QVArchivePassword::unscramble(c.scrambled), c.password) << c.scrambled;
    }
}

TEST(ArchivePassword, RoundTripsAnyBytes) {
    std::string password;
    // Starts with the empty string, then grows by one byte per pass; i * 37 + 200 wraps modulo 256
    // as a char, e.g. 200, 237, then 274 becomes 18, so high and low bytes both occur.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(QVArchivePassword::unscramble(QVArchivePassword::scramble(password)), password);
        password.push_back(static_cast<char>(i * 37 + 200));
    }
}

TEST(ArchivePassword, TextThatIsNotBase64GivesNoPassword) {
    // Lengths not a multiple of four, a character outside the alphabet, too much padding, a
    // character after padding, and data after a padded group must all give the empty password.
    for (const char* text : {"a", "abc", "ab!d", "a===", "fQ=A", "fQ==fQ=="}) {
        EXPECT_EQ(QVArchivePassword::unscramble(text), "") << text;
    }
}

TEST(ArchivePassword, TheBuildsPasswordIsKeptScrambled) {
    std::string scrambled = QVArchivePassword::scrambled();
    std::string password = QVArchivePassword::unscramble(scrambled);
    EXPECT_FALSE(password.empty());
    EXPECT_EQ(QVArchivePassword::scramble(password), scrambled);
    // The plain password must not show up as a substring of its scrambled form.
    EXPECT_EQ(scrambled.find(password), std::string::npos);
}
