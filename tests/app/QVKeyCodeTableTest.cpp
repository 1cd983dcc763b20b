/*
 * Tests the two-way key table against 84 pairs written out here: 10 digits, 26 capital letters, a
 * run of 12 special values and 36 single pairs. Each pair is looked up in both directions. Values
 * not in the table give nullopt, and the alternative lookup names give the same answers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/QVKeyCodeTable.h"

namespace {
// Added to small offsets to form the special key values as the table stores them.
constexpr int S = 0x01000000;

// Every pair, written out independently of the table's own layout.
std::vector<std::pair<int, int>> expectedPairs() {
    std::vector<std::pair<int, int>> pairs;
    // '0' to '9' map to 76 to 85.
    for (int i = 0; i < 10; ++i) pairs.emplace_back('0' + i, 76 + i);
    // 'A' to 'Z' map to 124 to 149.
    for (int i = 0; i < 26; ++i) pairs.emplace_back('A' + i, 124 + i);
    // S + 0x30 to S + 0x3B map to 47 to 58.
    for (int i = 0; i < 12; ++i) pairs.emplace_back(S + 0x30 + i, 47 + i);
    const std::pair<int, int> singles[] = {
        {32, 59},        {39, 67},        {44, 72},        {46, 74},        {58, 86},        {59, 87},
        {45, 73},        {43, 71},        {61, 89},        {47, 75},        {92, 120},       {95, 122},
        {123, 150},      {125, 152},      {91, 119},       {93, 121},       {S + 0x00, 6},   {S + 0x05, 164},
        {S + 0x01, 8},   {S + 0x03, 7},   {S + 0x06, 20},  {S + 0x07, 23},  {S + 0x14, 27},  {S + 0x12, 26},
        {S + 0x15, 29},  {S + 0x13, 28},  {S + 0x16, 22},  {S + 0x17, 25},  {S + 0x10, 21},  {S + 0x11, 24},
        {S + 0x24, 11},  {S + 0x26, 2},   {S + 0x25, 30},  {S + 0x09, 3},   {S + 0x08, 1},   {S + 0x55, 18},
    };
    pairs.insert(pairs.end(), std::begin(singles), std::end(singles));
    return pairs;
}
}  // namespace

TEST(QVKeyCodeTable, HoldsThe84PairsInBothDirections) {
    auto pairs = expectedPairs();
    ASSERT_EQ(pairs.size(), 84u);
    EXPECT_EQ(QVKeyCodeTable::size(), 84);
    for (const auto& [keyValue, code] : pairs) {
        // Failing key values are printed in hex, matching how the special values are written
        // above.
        EXPECT_EQ(keyBindingToKeyCode(keyValue), std::optional<int>(code)) << std::hex << keyValue;
        EXPECT_EQ(keyCodeToKeyBinding(code), std::optional<int>(keyValue)) << code;
    }
}

TEST(QVKeyCodeTable, ValuesOutsideTheTableHaveNoTranslation) {
    // Return, shift, control, alt, F13, lower-case letters, other punctuation.
    for (int keyValue : {S + 0x04, S + 0x20, S + 0x21, S + 0x23, S + 0x3C, int('a'), int('!'), int('`'), -1, 0})
        EXPECT_EQ(keyBindingToKeyCode(keyValue), std::nullopt) << std::hex << keyValue;
    // 151 lies between the table's 150 and 152, and 165 is just past 164.
    for (int code : {10, 0, 4, 19, 96, 97, 99, 100, 151, 165, -1})
        EXPECT_EQ(keyCodeToKeyBinding(code), std::nullopt) << code;
}

TEST(QVKeyCodeTable, BothLookUpNamesAnswerAlike) {
    EXPECT_EQ(engineCodeForKeyValue(32), keyBindingToKeyCode(32));
    // 164 is the single pair with S + 0x05, read in the other direction.
    EXPECT_EQ(keyValueForEngineCode(164), std::optional<int>(S + 0x05));
}
