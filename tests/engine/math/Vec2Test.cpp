/*
 * Checks engine::Vec2 geometry: segment and line intersection, rotation about a pivot, exact
 * versus fuzzy equality, normalising, signed and unsigned angles, clamping, lerp and projection.
 * Segment cases live in a table, and each case is run with the two segments in both orders,
 * because meeting must not depend on argument order. Results that pass through trigonometry or
 * division are compared with mathtest::near, and results that should come out exact use plain
 * equality.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/math/Vec2.h"
#include "engine/math/MathExpect.h"

using engine::Vec2;
using mathtest::near;

namespace {

// One case of segment a-b against segment c-d, with whether they share at least one point; name is
// streamed into failure messages.
struct SegmentCase {
    const char* name;
    Vec2 a, b, c, d;
    bool segmentsMeet;
};

// In "lines cross beyond the ends" the lines y = x and x + y = 3 meet at (1.5, 1.5), which lies
// outside both segments, so the answer is false. The degenerate cases use a zero-length segment, a
// single point.
const SegmentCase kSegmentCases[] = {
    {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
    {"touching at an end", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true},
    {"T shape", {0, 0}, {4, 0}, {2, -1}, {2, 0}, true},
    {"lines cross beyond the ends", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false},
    {"parallel apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false},
    {"collinear overlapping", {0, 0}, {4, 0}, {2, 0}, {6, 0}, true},
    {"collinear one inside the other", {0, 0}, {4, 0}, {3, 0}, {1, 0}, true},
    {"collinear touching", {0, 0}, {2, 0}, {2, 0}, {5, 0}, true},
    {"collinear disjoint", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
    {"degenerate point on segment", {1, 1}, {1, 1}, {0, 0}, {2, 2}, true},
    {"degenerate point off segment", {1, 2}, {1, 2}, {0, 0}, {2, 2}, false},
};

}  // namespace

TEST(Vec2, SegmentIntersectionTable) {
    for (const SegmentCase& c : kSegmentCases) {
        EXPECT_EQ(Vec2::isSegmentIntersect(c.a, c.b, c.c, c.d), c.segmentsMeet) << c.name;
        // The same case with the segments swapped must give the same answer.
        EXPECT_EQ(Vec2::isSegmentIntersect(c.c, c.d, c.a, c.b), c.segmentsMeet) << c.name << " swapped";
    }
}

TEST(Vec2, LineIntersectionGivesParametersAlongBothLines) {
    // s is the parameter along the first line and t along the second. Here (0,0)-(4,0) meets
    // (1,-2)-(1,2) at (1,0), so s = 1/4 and t = 2/4.
    float s = -1.0f, t = -1.0f;
    ASSERT_TRUE(Vec2::isLineIntersect({0, 0}, {4, 0}, {1, -2}, {1, 2}, &s, &t));
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // Lines meet beyond the segments: still an intersection, with s outside [0, 1].
    ASSERT_TRUE(Vec2::isLineIntersect({0, 0}, {1, 0}, {3, -1}, {3, 1}, &s, &t));
    // The meeting point (3,0) is three lengths along the first segment, so s = 3; t is not
    // checked.
    EXPECT_FLOAT_EQ(s, 3.0f);
}

// Both parallel lines and collinear lines report no single intersection and leave s and t at their
// sentinel 7. Only isLineOverlap separates them: (5,0)-(6,0) lies on the line y = 0 even though
// the segments are apart. For parallel lines getIntersectPoint falls back to ZERO.
TEST(Vec2, ParallelLinesHaveNoIntersectionAndLeaveParametersAlone) {
    float s = 7.0f, t = 7.0f;
    EXPECT_FALSE(Vec2::isLineIntersect({0, 0}, {4, 0}, {0, 1}, {4, 1}, &s, &t));
    EXPECT_FALSE(Vec2::isLineIntersect({0, 0}, {4, 0}, {5, 0}, {6, 0}, &s, &t));
    EXPECT_EQ(s, 7.0f);
    EXPECT_EQ(t, 7.0f);
    EXPECT_TRUE(Vec2::isLineParallel({0, 0}, {4, 0}, {0, 1}, {4, 1}));
    EXPECT_FALSE(Vec2::isLineOverlap({0, 0}, {4, 0}, {0, 1}, {4, 1}));
    EXPECT_TRUE(Vec2::isLineOverlap({0, 0}, {4, 0}, {5, 0}, {6, 0}));
    EXPECT_EQ(Vec2::getIntersectPoint({0, 0}, {4, 0}, {0, 1}, {4, 1}), Vec2::ZERO);
}

TEST(Vec2, IntersectPointIsWhereTheLinesCross) {
    EXPECT_TRUE(near(Vec2::getIntersectPoint({0, 0}, {2, 2}, {0, 2}, {2, 0}), {1, 1}));
    // The point is returned even when it lies outside the segments, as (3,0) does here.
    EXPECT_TRUE(near(Vec2::getIntersectPoint({0, 0}, {1, 0}, {3, -1}, {3, 1}), {3, 0}));
}

TEST(Vec2, RotateByAngleTurnsCounterClockwiseAboutThePivot) {
    // The offset from the pivot, (1,0), turns a quarter turn to (0,1); adding the pivot back gives
    // (1,2).
    const Vec2 p = Vec2(2, 1).rotateByAngle({1, 1}, engine::kPi / 2);
    EXPECT_TRUE(near(p, {1, 2}));
    EXPECT_TRUE(near(Vec2::forAngle(engine::kPi), {-1, 0}));
    // A negative angle turns clockwise, taking (3,0) to (0,-3).
    EXPECT_TRUE(near(Vec2(3, 0).rotateByAngle(Vec2::ZERO, -engine::kPi / 2), {0, -3}));
}

TEST(Vec2, EqualsIsExactWhileFuzzyEqualsAllowsAVariance) {
    const Vec2 a(1.0f, 2.0f);
    const Vec2 b(1.0f + 1e-6f, 2.0f);
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(a.equals(Vec2(1.0f, 2.0f)));
    // Each coordinate is 0.05 away. The variance is set a little above 0.05 so that float rounding
    // of 1.05f does not decide the result.
    EXPECT_TRUE(a.fuzzyEquals(Vec2(1.05f, 1.95f), 0.05001f));
    EXPECT_FALSE(a.fuzzyEquals(Vec2(1.06f, 2.0f), 0.05f));
}

TEST(Vec2, NormalisingAZeroVectorLeavesItZero) {
    Vec2 v = Vec2::ZERO;
    // A zero vector has no direction, so normalize must leave it as it is rather than divide by
    // its zero length.
    v.normalize();
    EXPECT_EQ(v, Vec2::ZERO);
    // Both checks use the 3-4-5 triangle: (3,4)/5 = (0.6,0.8), and (4,5) - (1,1) = (3,4).
    EXPECT_TRUE(near(Vec2(3, 4).getNormalized(), {0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance({4, 5}), 5.0f);
}

TEST(Vec2, AnglesAreSignedFromThisToTheOther) {
    // getAngle with an argument is signed, running from this vector to the other. The static angle
    // is unsigned, so swapping the arguments still gives +pi/2.
    EXPECT_NEAR(Vec2::UNIT_X.getAngle(Vec2::UNIT_Y), engine::kPi / 2, 1e-6f);
    EXPECT_NEAR(Vec2::UNIT_Y.getAngle(Vec2::UNIT_X), -engine::kPi / 2, 1e-6f);
    EXPECT_NEAR(Vec2::angle(Vec2::UNIT_Y, Vec2::UNIT_X), engine::kPi / 2, 1e-6f);
    // With no argument, getAngle is the direction measured from the +x axis.
    EXPECT_NEAR(Vec2(-1, 0).getAngle(), engine::kPi, 1e-6f);
}

TEST(Vec2, ClampLerpAndProject) {
    Vec2 v(5, -5);
    // Clamping works on each component separately: 5 is cut to 2, and -5 is raised to 0.
    v.clamp({0, 0}, {2, 2});
    EXPECT_EQ(v, Vec2(2, 0));
    EXPECT_TRUE(near(Vec2(0, 0).lerp({10, 20}, 0.25f), {2.5f, 5}));
    // The projection is dot/|b|^2 * b = 8/16 * (4,0) = (2,0). Projecting onto a zero vector must
    // give ZERO rather than divide by zero.
    EXPECT_TRUE(near(Vec2(2, 3).project({4, 0}), {2, 0}));
    EXPECT_EQ(Vec2(2, 3).project(Vec2::ZERO), Vec2::ZERO);
}
