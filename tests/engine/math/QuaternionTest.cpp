/*
 * Tests Quaternion interpolation, inversion with its length limit, product order, and conversion
 * to and from rotation matrices, Euler angles and axis-angle form. It also covers conjugate and
 * normalise, including the zero quaternion. aboutY builds rotations about y from degrees so that
 * expected midpoints are simple. sameComponents is used where the sign of the result is fixed, and
 * sameRotation where q or -q is equally right.
 */
#include <gtest/gtest.h>

#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/MathExpect.h"

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;
using mathtest::near;
using mathtest::sameComponents;
using mathtest::sameRotation;

namespace {

Quaternion aboutY(float degrees) {
    // Degrees are converted to radians before the axis-angle builder is called.
    return Quaternion::createFromAxisAngle(Vec3::UNIT_Y, engine::degreesToRadians(degrees));
}

}  // namespace

TEST(Quaternion, SlerpEndpointsAndMidpoint) {
    const Quaternion a = aboutY(0);
    const Quaternion b = aboutY(90);
    // Slerp turns at a steady rate, so t = 0 and t = 1 give the end points and t = 0.5 gives the
    // midpoint angle.
    EXPECT_TRUE(sameComponents(Quaternion::slerp(a, b, 0), a));
    EXPECT_TRUE(sameComponents(Quaternion::slerp(a, b, 1), b));
    EXPECT_TRUE(sameComponents(Quaternion::slerp(a, b, 0.5f), aboutY(45)));
    // 20 + 0.25 * (140 - 20) = 50 degrees.
    EXPECT_TRUE(sameComponents(Quaternion::slerp(aboutY(20), aboutY(140), 0.25f), aboutY(50)));
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    const Quaternion a = aboutY(10);
    const Quaternion b = aboutY(50);
    const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    // negatedB has a negative dot product with a, so the shorter arc runs to b itself, and the
    // midpoint is 30 degrees with either sign.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, negatedB, 0.5f), aboutY(30)));
    // Nearly equal rotations fall back to a normalised lerp without losing precision.
    const Quaternion close = aboutY(10.001f);
    EXPECT_NEAR(Quaternion::slerp(a, close, 0.5f).length(), 1.0f, 1e-6f);
}

TEST(Quaternion, LerpIsComponentWiseAndNotNormalised) {
    const Quaternion p(1, 0, 0, 0);
    const Quaternion q(0, 1, 0, 0);
    // Each component is averaged, giving (0.5, 0.5, 0, 0), with length √0.5 ≈ 0.7071 and no
    // rescaling.
    const Quaternion r = Quaternion::lerp(p, q, 0.5f);
    EXPECT_TRUE(sameComponents(r, Quaternion(0.5f, 0.5f, 0, 0)));
    EXPECT_NEAR(r.length(), 0.70710678f, 1e-6f);
}

TEST(Quaternion, InverseFailsBelowTheLengthLimitAndLeavesTheValue) {
    struct Case {
        Quaternion q;
        bool invertible;
    };
    // The cut-off lies somewhere between squared lengths 5e-7 and 1e-4; these cases pin it no
    // closer than that.
    const Case cases[] = {
        {{0, 0, 0, 0}, false},
        {{0.0005f, 0, 0, 0.0005f}, false},  // squared length 5e-7
        {{0, 0, 0, 0.01f}, true},           // squared length 1e-4
        {aboutY(70), true},
    };
    for (const Case& c : cases) {
        Quaternion q = c.q;
        // A failed inverse must leave the value untouched.
        EXPECT_EQ(q.inverse(), c.invertible);
        if (!c.invertible) {
            EXPECT_EQ(q, c.q);
            continue;
        }
        // After a successful inverse, multiplying the original by it gives the identity.
        EXPECT_TRUE(sameComponents(c.q * q, Quaternion::IDENTITY));
    }
    Quaternion small(0, 0, 0, 0.01f);
    small.inverse();
    // The inverse is the conjugate divided by the squared length: (0, 0, 0, 0.01) / 1e-4 = (0, 0,
    // 0, 100). It is not normalised, and its size calls for the looser 1e-3.
    EXPECT_TRUE(sameComponents(small, Quaternion(0, 0, 0, 100), 1e-3f));
}

TEST(Quaternion, ProductRotatesByTheRightFactorFirst) {
    const Quaternion p = Quaternion::createFromAxisAngle(Vec3::UNIT_Z, engine::kPi / 2);
    const Quaternion q = Quaternion::createFromAxisAngle(Vec3::UNIT_X, engine::kPi / 2);
    // q takes y to z, then p leaves z alone.
    EXPECT_TRUE(near((p * q) * Vec3::UNIT_Y, Vec3::UNIT_Z));
    // The other order: p takes y to -x, q leaves x alone.
    EXPECT_TRUE(near((q * p) * Vec3::UNIT_Y, {-1, 0, 0}));
    Quaternion m = p;
    m.multiply(q);
    // multiply puts its argument on the right, the same as p * q.
    EXPECT_EQ(m, p * q);
}

TEST(Quaternion, MatrixRoundTrip) {
    // The cases include turns near and at a half turn, where w is near or equal to 0, and a turn
    // of 4 radians, whose w = cos 2 is negative. Because of that sign, the round trips compare
    // with sameRotation.
    const Quaternion cases[] = {
        Quaternion::IDENTITY,
        aboutY(179),
        Quaternion::createFromAxisAngle({1, 1, 0}, 2.5f),
        Quaternion::createFromAxisAngle({0, 0, 1}, engine::kPi),
        Quaternion::createFromAxisAngle({-1, 2, 0.5f}, 4.0f),
    };
    for (const Quaternion& q : cases) {
        EXPECT_TRUE(sameRotation(Quaternion::createFromRotationMatrix(Mat4::createRotation(q)), q));
        // Scale in the matrix does not leak into the rotation.
        const Mat4 scaled = Mat4::createRotation(q) * Mat4::createScale(3, 0.5f, 2);
        // The columns carry scales of 3, 0.5 and 2, and these must be removed before the rotation
        // is read.
        EXPECT_TRUE(sameRotation(Quaternion::createFromRotationMatrix(scaled), q));
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Each case keeps the y angle strictly between -90 and 90, where the angles come back as the
    // same triple, and the check is within 1e-3 degrees.
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, -60, 0}, {0, 0, 150}, {10, 20, 30}, {-170, 80, 45}};
    for (const Vec3& e : cases) {
        EXPECT_TRUE(near(Quaternion::createFromEulerAngles(e).toEulerAngles(), e, 1e-3f));
    }
    // X first, then Y, then Z about the fixed axes.
    const Quaternion q = Quaternion::createFromEulerAngles({90, 90, 0});
    // The x quarter turn takes y to z, and the y quarter turn then takes z to x.
    EXPECT_TRUE(near(q * Vec3::UNIT_Y, Vec3::UNIT_X));
}

TEST(Quaternion, ConjugateNormaliseAndAxisAngle) {
    const Quaternion q = Quaternion::createFromAxisAngle({0, 3, 0}, 1.2f);
    Vec3 axis;
    // The axis (0, 3, 0) comes back normalised, and the angle comes back as given.
    EXPECT_NEAR(q.toAxisAngle(&axis), 1.2f, 1e-5f);
    EXPECT_TRUE(near(axis, Vec3::UNIT_Y));
    // For a unit quaternion the conjugate is the inverse.
    EXPECT_TRUE(sameComponents(q * q.getConjugated(), Quaternion::IDENTITY));
    Quaternion z = Quaternion::ZERO;
    z.normalize();
    // Normalising the zero quaternion leaves it zero.
    EXPECT_EQ(z, Quaternion::ZERO);
    // The length of (0, 0, 3, 4) is 5, so dividing by it gives (0, 0, 0.6, 0.8).
    EXPECT_TRUE(sameComponents(Quaternion(0, 0, 3, 4).getNormalized(), Quaternion(0, 0, 0.6f, 0.8f)));
    // A zero axis cannot be normalised, and it gives the identity.
    EXPECT_EQ(Quaternion::createFromAxisAngle(Vec3::ZERO, 1.0f), Quaternion::IDENTITY);
}
