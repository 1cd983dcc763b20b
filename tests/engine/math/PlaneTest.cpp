/*
 * Checks Plane construction from a normal and a point, from a normal and a distance, and from
 * three points, along with signed distance and which side of the plane a point lies on.
 */
#include <gtest/gtest.h>

#include "engine/math/Plane.h"
#include "engine/math/MathExpect.h"

using engine::Plane;
using engine::PointSide;
using engine::Vec3;
using mathtest::near;

TEST(Plane, FromNormalAndPoint) {
    // The normal (0, 2, 0) is normalised to unit y, and the distance is normal · point = 3.
    // dist2Plane is normal · x - 3, giving 2 for (5, 5, 5) and -3 for the origin.
    const Plane p({0, 2, 0}, Vec3(7, 3, -1));
    EXPECT_EQ(p.getNormal(), Vec3::UNIT_Y);
    EXPECT_FLOAT_EQ(p.getDist(), 3.0f);
    EXPECT_FLOAT_EQ(p.dist2Plane({5, 5, 5}), 2.0f);
    EXPECT_FLOAT_EQ(p.dist2Plane({0, 0, 0}), -3.0f);
}

TEST(Plane, SidesFollowTheNormal) {
    // The normal is normalised to unit z with distance 1, so the signed distances are 1, -1 and 0
    // for the three points.
    const Plane p(Vec3(0, 0, 4), 1.0f);
    EXPECT_EQ(p.getSide({0, 0, 2}), PointSide::FRONT_PLANE);
    EXPECT_EQ(p.getSide({9, 9, 0}), PointSide::BEHIND_PLANE);
    EXPECT_EQ(p.getSide({3, -3, 1}), PointSide::IN_PLANE);
}

TEST(Plane, ThroughThreePointsFacesWhereTheyRunCounterClockwise) {
    // In this point order, (p2 - p1) × (p3 - p1) = (1, 0, 0) × (0, 0, -1) = (0, 1, 0), which is
    // the expected normal; the distance is 1 because y = 1 on the plane.
    const Plane p(Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(0, 1, -1));
    EXPECT_TRUE(near(p.getNormal(), Vec3::UNIT_Y));
    EXPECT_FLOAT_EQ(p.getDist(), 1.0f);
}
