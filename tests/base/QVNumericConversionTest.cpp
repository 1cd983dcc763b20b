/*
 * Tests float-to-integer and double-to-float casts that give a defined result for every input,
 * including NaN, infinities and values out of range.
 */
#include "base/QVNumericConversion.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

TEST(NumericConversion, FloatToIntegerIsDefinedForEveryInput) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case { float value; int32_t asInt; uint32_t asUInt; };
    // Values in range truncate toward zero, NaN gives 0, and values out of range clamp to the
    // type's bounds; for example 3e9 fits uint32 but clamps to INT32_MAX for int32.
    const Case cases[] = {
        {0.0f, 0, 0u},
        {-2.9f, -2, 0u},
        {2.9f, 2, 2u},
        {kNaN, 0, 0u},
        {kInf, INT32_MAX, UINT32_MAX},
        {-kInf, INT32_MIN, 0u},
        {3e9f, INT32_MAX, 3000000000u},
        {5e9f, INT32_MAX, UINT32_MAX},
        {-3e9f, INT32_MIN, 0u},
        {2147483648.0f, INT32_MAX, 2147483648u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingCast<int32_t>(c.value), c.asInt) << c.value;
        EXPECT_EQ(saturatingCast<uint32_t>(c.value), c.asUInt) << c.value;
    }
    // Double inputs truncate the same way: -2147483648.5 truncates to -2147483648, which is still
    // INT32_MIN.
    EXPECT_EQ(saturatingCast<int32_t>(2147483646.7), 2147483646);
    EXPECT_EQ(saturatingCast<int32_t>(-2147483648.5), INT32_MIN);
}

TEST(NumericConversion, NarrowingToFloatSaturatesAtInfinity) {
    // Narrowing to float turns out-of-range doubles into infinity of the same sign and keeps NaN;
    // the bool cast gives true for any nonzero value.
    EXPECT_EQ(narrowToFloat(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(narrowToFloat(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(narrowToFloat(1.5), 1.5f);
    EXPECT_TRUE(std::isnan(narrowToFloat(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(saturatingCast<float>(1e300), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(saturatingCast<bool>(0.5f));
    EXPECT_FALSE(saturatingCast<bool>(0.0f));
}
