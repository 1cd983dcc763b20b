/*
 * Tests a counter that reports a key at its first occurrence and at each doubling of its count,
 * and that restarts all counts once the number of keys reaches a bound.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/QVRepeatedReports.h"

TEST(RepeatedReports, AKeyGetsALineAtItsFirstTimeAndEachDoublingApartFromOtherKeys) {
    QVRepeatedReports<std::string> reports;
    std::vector<std::uint64_t> lines;
    for (int i = 0; i < 20; ++i)
        if (const std::uint64_t count = reports.due("loop")) lines.push_back(count);
    // Over 20 calls for one key, a line is due only at counts 1, 2, 4, 8 and 16; on other calls
    // due returns 0.
    EXPECT_EQ(lines, (std::vector<std::uint64_t>{1, 2, 4, 8, 16}));
    EXPECT_EQ(reports.due("another"), 1u) << "a second key is reported at once";
}

TEST(RepeatedReports, EndlesslyNewKeysStartTheCountsAfreshInsteadOfGrowingThem) {
    QVRepeatedReports<int> reports;
    for (int key = 0; key < static_cast<int>(QVRepeatedReports<int>::kMaxKeys); ++key) reports.due(key);
    // Filling exactly kMaxKeys keys keeps them, so key 0's second call returns 2; one more new key
    // clears the counts, and key 0 starts again at 1.
    EXPECT_EQ(reports.due(0), 2u) << "a key still held keeps its count";
    EXPECT_EQ(reports.due(-1), 1u) << "a new key past the bound";
    EXPECT_EQ(reports.due(0), 1u) << "counted afresh";
}
