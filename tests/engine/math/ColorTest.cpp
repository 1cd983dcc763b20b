/*
 * Checks conversions between the byte colours Color3B and Color4B and the float colour Color4F.
 * Every byte value must survive a trip through floats, and float channels outside [0, 1] or NaN
 * are clamped. Alpha is added as 255 or dropped when converting, and a three-byte colour equals a
 * four-byte one only when alpha is 255.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"
#include "engine/math/Color4F.h"

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;

TEST(Color, EveryByteSurvivesARoundTripThroughFloats) {
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<uint8_t>(v);
        // Green runs opposite to red and blue and alpha is v / 2, so a mix-up between channels
        // would break the round trip for most v.
        const Color4B c(b, static_cast<uint8_t>(255 - v), b, static_cast<uint8_t>(v / 2));
        EXPECT_EQ(Color4B(Color4F(c)), c);
        EXPECT_EQ(Color3B(Color4F(Color3B(b, b, b))), Color3B(b, b, b));
    }
}

TEST(Color, FloatChannelsOutsideTheRangeAreClamped) {
    // 0.5 * 255 = 127.5 comes back as 128, so the conversion rounds rather than truncates.
    EXPECT_EQ(Color4B(Color4F(1.5f, -0.2f, 0.5f, 2.0f)), Color4B(255, 0, 128, 255));
    // A NaN channel must become 0 rather than an undefined byte.
    EXPECT_EQ(Color3B(Color4F(std::nanf(""), 1.0f, 0.0f, 1.0f)), Color3B(0, 255, 0));
}

TEST(Color, ConversionsAddOpaqueAlphaAndDropIt) {
    EXPECT_EQ(Color4B(Color3B(1, 2, 3)), Color4B(1, 2, 3, 255));
    EXPECT_EQ(Color4B(Color3B(1, 2, 3), 9), Color4B(1, 2, 3, 9));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
    EXPECT_EQ(Color4F(Color3B::WHITE), Color4F::WHITE);
    EXPECT_EQ(Color4F(Color3B::RED, 0.5f), Color4F(1, 0, 0, 0.5f));
    // 51 / 255 = 0.2 exactly in decimal, but the float result is compared within 1e-6.
    EXPECT_TRUE(Color4F(Color4B(255, 0, 0, 51)).fuzzyEquals(Color4F(1, 0, 0, 0.2f), 1e-6f));
}

TEST(Color, OpaqueThreeByteColourEqualsFourByteWithFullAlpha) {
    EXPECT_TRUE(Color3B(1, 2, 3) == Color4B(1, 2, 3, 255));
    EXPECT_FALSE(Color4B(1, 2, 3, 254) == Color3B(1, 2, 3));
    EXPECT_NE(Color3B::WHITE, Color3B::BLACK);
}
