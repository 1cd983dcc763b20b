#include <gtest/gtest.h>

#include <string>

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
    const Case cases[] = {
        {120.5f, "120.5"}, {900.0f, "900"},          {0.0f, "0"},          {1.0f / 3.0f, "0.33333334"},
        {1e8f, "1e+08"},   {12345678.0f, "12345678"}, {0.0000125f, "1.25e-05"}, {-2.25f, "-2.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatProgressFloat(c.value), c.text) << c.text;
}

TEST(ProgressText, SplitsPartsAtSemicolonsAndNamesAtTheFirstColon) {
    auto parts = splitProgressParts("a:1 2;;b:3:ignored;c");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "a");
    EXPECT_EQ(parts[0].values, "1 2");
    EXPECT_EQ(parts[1].name, "b");
    EXPECT_EQ(parts[1].values, "3");
    EXPECT_EQ(parts[2].name, "c");
    EXPECT_EQ(parts[2].values, "");
}

TEST(ProgressText, NumbersMustBeWholeFields) {
    EXPECT_EQ(parseProgressInt("42"), 42);
    EXPECT_EQ(parseProgressInt("-7"), -7);
    EXPECT_FALSE(parseProgressInt("4x"));
    EXPECT_FALSE(parseProgressInt(""));
    EXPECT_FALSE(parseProgressInt("99999999999"));
    EXPECT_EQ(parseProgressFloat("1e+08"), 1e8f);
    EXPECT_FALSE(parseProgressFloat("abc"));
    EXPECT_EQ(parseProgressInt64("1700000000123"), 1700000000123LL);
    EXPECT_EQ(parseProgressUnsigned("4294967295"), 4294967295u);
}
