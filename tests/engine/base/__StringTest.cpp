/*
 * Checks the engine string's conversions to float, int, bool and a two-number point, plus
 * printf-style formatting. Each test drains the pool at its end to free the strings it created.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/DrainPool.h"
#include "engine/base/__String.h"

using engine::__String;

TEST(EngineString, ConvertsItsTextToNumbersAndBooleans) {
    struct Case {
        const char* text;
        float floatValue;
        int intValue;
        bool boolValue;
    };
    // Empty text and the word false both read as zero and false; any nonzero number, negative ones
    // included, reads as true.
    const Case cases[] = {
        {"12.500000", 12.5f, 12, true}, {"0", 0.0f, 0, false}, {"1", 1.0f, 1, true},
        {"", 0.0f, 0, false},          {"false", 0.0f, 0, false}, {"-3", -3.0f, -3, true},
    };
    for (const Case& c : cases) {
        __String* s = __String::create(c.text);
        EXPECT_FLOAT_EQ(s->floatValue(), c.floatValue) << c.text;
        EXPECT_EQ(s->intValue(), c.intValue) << c.text;
        EXPECT_EQ(s->boolValue(), c.boolValue) << c.text;
    }
    drainPool();
}

TEST(EngineString, FormatsItsText) {
    EXPECT_STREQ(__String::createWithFormat("{%.3f,%.3f}", 1.0, -2.5)->getCString(), "{1.000,-2.500}");
    drainPool();
}

TEST(EngineString, ReadsBackThePointItWasFormattedFrom) {
    struct Case {
        const char* text;
        engine::Vec2 point;
    };
    const Case cases[] = {
        {"{1.000,-2.500}", {1.0f, -2.5f}}, {"{ 3, 4 }", {3.0f, 4.0f}}, {"12", {0.0f, 0.0f}}, {"", {0.0f, 0.0f}}};
    for (const Case& c : cases) EXPECT_EQ(__String::create(c.text)->pointValue(), c.point) << c.text;
    drainPool();
}
