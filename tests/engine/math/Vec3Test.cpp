/*
 * Checks engine::Vec3's right-handed cross product, dot product, length, distance, normalising (a
 * zero vector stays zero), unsigned angle, lerp and per-component clamp.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/math/Vec3.h"
#include "engine/math/MathExpect.h"

using engine::Vec3;
using mathtest::near;

TEST(Vec3, CrossProductIsRightHanded) {
    EXPECT_EQ(Vec3::UNIT_X.cross(Vec3::UNIT_Y), Vec3::UNIT_Z);
    EXPECT_EQ(Vec3::cross(Vec3::UNIT_Y, Vec3::UNIT_Z), Vec3::UNIT_X);
    EXPECT_EQ(Vec3::UNIT_Z.cross(Vec3::UNIT_X), Vec3::UNIT_Y);
    // 1*4 + 2*(-5) + 3*6 = 12.
    EXPECT_FLOAT_EQ(Vec3(1, 2, 3).dot({4, -5, 6}), 12.0f);
}

TEST(Vec3, LengthDistanceAndNormalise) {
    // sqrt(4 + 9 + 36) = 7; the distance uses the difference (2,3,6), so it is also 7.
    EXPECT_FLOAT_EQ(Vec3(2, 3, 6).length(), 7.0f);
    EXPECT_FLOAT_EQ(Vec3(1, 1, 1).distance({3, 4, 7}), 7.0f);
    EXPECT_TRUE(near(Vec3(0, 0, -4).getNormalized(), {0, 0, -1}));
    Vec3 zero;
    zero.normalize();
    EXPECT_EQ(zero, Vec3::ZERO);
}

TEST(Vec3, AngleAndLerp) {
    // The angle ignores length, and opposite directions give pi.
    EXPECT_NEAR(Vec3::angle(Vec3::UNIT_X, {0, 5, 0}), engine::kPi / 2, 1e-6f);
    EXPECT_NEAR(Vec3::angle({1, 1, 0}, {-1, -1, 0}), engine::kPi, 1e-6f);
    EXPECT_TRUE(near(Vec3(1, 0, 0).lerp({3, 4, -2}, 0.5f), {2, 2, -1}));
    Vec3 v(5, -5, 0.5f);
    v.clamp(Vec3::ZERO, Vec3::ONE);
    EXPECT_EQ(v, Vec3(1, 0, 0.5f));
}
