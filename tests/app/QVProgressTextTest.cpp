/*
 * Pins the text helpers behind saved progress. They escape colons and semicolons in names, format
 * floats with eight significant digits, split a text into name:values parts and the values into
 * fields, and read numbers and flags the way atoi does, clamped to the target type's limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/QVProgressText.h"

TEST(ProgressText, EscapesColonsAndSemicolonsInNames) {
    EXPECT_EQ(escapeName("X:Y;Z"), "X__qv_colon__Y__qv_semicolon__Z");
    EXPECT_EQ(unescapeName("X__qv_colon__Y__qv_semicolon__Z"), "X:Y;Z");
    EXPECT_EQ(unescapeName("Plain"), "Plain");
}

TEST(ProgressText, FloatsHaveEightSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // These outputs match what %.8g prints: 1/3 needs 0.33333334, while 1e8 and 0.0000125 switch
    // to exponent form.
    const Case cases[] = {
        {120.5f, "120.5"}, {900.0f, "900"},          {0.0f, "0"},          {1.0f / 3.0f, "0.33333334"},
        {1e8f, "1e+08"},   {12345678.0f, "12345678"}, {0.0000125f, "1.25e-05"}, {-2.25f, "-2.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatProgressFloat(c.value), c.text) << c.text;
}

TEST(ProgressText, SplitsPartsAtSemicolonsAndNamesAtTheFirstColon) {
    // The empty part between ;; is dropped, only the text up to the second colon in b:3:ignored is
    // kept as values, and c, which has no colon, gets empty values.
    auto parts = splitProgressParts("a:1 2;;b:3:ignored;c");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "a");
    EXPECT_EQ(parts[0].values, "1 2");
    EXPECT_EQ(parts[1].name, "b");
    EXPECT_EQ(parts[1].values, "3");
    EXPECT_EQ(parts[2].name, "c");
    EXPECT_EQ(parts[2].values, "");
}

TEST(ProgressText, FieldsSplitAtRunsOfSeparators) {
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(splitProgressFields("  1 2   3 "), (Fields{"1", "2", "3"}));
    // Runs of separators, and leading or trailing ones, yield no empty fields.
    EXPECT_EQ(splitProgressFields("6::3:60:", ':'), (Fields{"6", "3", "60"}));
    EXPECT_EQ(splitProgressFields("", ':'), Fields{});
}

TEST(ProgressText, FieldsReadTheirLeadingNumberAsAtoiDoes) {
    struct Case {
        const char* field;
        std::int32_t asInt;
        float asFloat;
    };
    // Integer reads stop at the first non-digit, so 4.5x gives 4 and 1e3 gives 1 while the float
    // read gives 1000. A sign must touch its digits. Out-of-range integers clamp to the type's
    // limits, a float overflow such as 1e999 reads as 0, and inf and nan are not accepted.
    const Case cases[] = {
        {"42", 42, 42.0f},        {"  42", 42, 42.0f},     {"\t7", 7, 7.0f},         {"+7", 7, 7.0f},
        {"-7", -7, -7.0f},        {"42abc", 42, 42.0f},    {"4.5x", 4, 4.5f},         {"1e3", 1, 1000.0f},
        {"abc", 0, 0.0f},         {"", 0, 0.0f},           {"-", 0, 0.0f},            {"+-3", 0, 0.0f},
        {"- 3", 0, 0.0f},         {"x42", 0, 0.0f},        {".5", 0, 0.5f},           {"inf", 0, 0.0f},
        {"nan", 0, 0.0f},         {"1e999", 1, 0.0f},      {"99999999999", 2147483647, 99999999999.0f},
        {"-99999999999", -2147483647 - 1, -99999999999.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readProgressNumber<std::int32_t>(c.field), c.asInt) << '"' << c.field << '"';
        EXPECT_EQ(readProgressNumber<float>(c.field), c.asFloat) << '"' << c.field << '"';
    }
}

// Reads saturate at the limits of the requested type: 4294967296 becomes the uint32 maximum, and
// -1 becomes 0.
TEST(ProgressText, WideAndUnsignedFieldsSaturateAtTheirLimits) {
    EXPECT_EQ(readProgressNumber<std::int64_t>("1700000000123 s"), 1700000000123LL);
    EXPECT_EQ(readProgressNumber<std::int64_t>("99999999999999999999999"), INT64_MAX);
    EXPECT_EQ(readProgressNumber<std::int64_t>("-99999999999999999999999"), INT64_MIN);
    EXPECT_EQ(readProgressNumber<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(readProgressNumber<std::uint32_t>("4294967296"), 4294967295u);
    EXPECT_EQ(readProgressNumber<std::uint32_t>("-1"), 0u);
}

TEST(ProgressText, AFlagIsSetOnlyByTheNumberOne) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {" 1", true}, {"+1", true}, {"1x", true}, {"0", false}, {"", false}, {"2", false}, {"x", false},
    };
    // Any field whose leading number reads as 1 sets the flag, with trailing text allowed, as 1x
    // shows.
    for (const auto& [field, set] : cases) EXPECT_EQ(readProgressFlag(field), set) << '"' << field << '"';
}
