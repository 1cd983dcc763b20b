/*
 * Tests the oriented bounding box. Boxes are built from an AABB and then moved with a matrix,
 * which turns the unit axes and scales the extents. Intersection is checked over a table of named
 * cases, each in both argument orders, and containment and corners are checked in the box's own
 * axes. Two helpers build the boxes: a cube, optionally turned, and a thin stick placed over one
 * cube edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/OBB.h"
#include "engine/math/MathExpect.h"

using engine::AABB;
using engine::Mat4;
using engine::OBB;
using engine::Vec3;
using mathtest::near;

namespace {

// The cube is centred on the origin before it is transformed, so turn spins it about its own
// centre.
OBB cube(const Vec3& center, float halfSize, const Mat4& turn = Mat4::IDENTITY) {
    OBB box(AABB(Vec3(-halfSize, -halfSize, -halfSize), Vec3(halfSize, halfSize, halfSize)));
    // turn is on the right, so it acts before the translation moves the cube to center.
    box.transform(Mat4::createTranslation(center) * turn);
    return box;
}

// A thin stick crossing over the cube's edge at x = z = 1, skew to it and
// turned about its own length, so that only the cross product of the two
// edges separates them once it is lifted clear.
OBB stickOverEdge(float lift) {
    // Ten long on x and 0.2 thick on y and z.
    OBB stick(AABB(Vec3(-5, -0.1f, -0.1f), Vec3(5, 0.1f, 0.1f)));
    // Unit length, since each component is √0.5.
    const Vec3 along(std::sqrt(0.5f), 0, -std::sqrt(0.5f));
    // RotationY by π/4 first lays the stick's length along `along`, the rotation about `along`
    // then spins it about its own length, and the translation places it at the edge, moved out by
    // lift on both x and z.
    stick.transform(Mat4::createTranslation(1 + lift, 0, 1 + lift) *
                    Mat4::createRotation(along, engine::kPi / 4) * Mat4::createRotationY(engine::kPi / 4));
    return stick;
}

}  // namespace

TEST(OBB, FromABoxKeepsItsCentreAndHalfSizes) {
    // The centre is the midpoint (50, 25, 0) and the extents are the half-sizes; zero depth gives
    // a zero z extent.
    const OBB box(AABB({0, 0, 0}, {100, 50, 0}));
    EXPECT_EQ(box.center, Vec3(50, 25, 0));
    EXPECT_EQ(box.extents, Vec3(50, 25, 0));
    EXPECT_EQ(box.xAxis, Vec3::UNIT_X);
    EXPECT_EQ(box.zAxis, Vec3::UNIT_Z);
    // Braces are needed because OBB fromEmpty(AABB()) would declare a function. An empty AABB
    // gives a zero centre and zero extents.
    const OBB fromEmpty{AABB()};
    EXPECT_EQ(fromEmpty.center, Vec3::ZERO);
    EXPECT_EQ(fromEmpty.extents, Vec3::ZERO);
}

TEST(OBB, TransformKeepsUnitAxesAndScalesTheExtents) {
    OBB box(AABB({0, 0, 0}, {100, 50, 0}));
    // The scale acts first, so the half-sizes (50, 25, 0) become (25, 50, 0) in extents while the
    // axes stay unit length. The quarter turn then takes x to y and y to -x, and the centre goes
    // from (25, 50, 0) to (-50, 25, 0).
    box.transform(Mat4::createRotationZ(engine::kPi / 2) * Mat4::createScale(0.5f, 2, 1));
    EXPECT_TRUE(near(box.center, {-50, 25, 0}));
    EXPECT_TRUE(near(box.xAxis, Vec3::UNIT_Y));
    EXPECT_TRUE(near(box.yAxis, {-1, 0, 0}));
    EXPECT_TRUE(near(box.extents, {25, 50, 0}));
}

TEST(OBB, IntersectionTable) {
    const Mat4 eighthTurn = Mat4::createRotationZ(engine::kPi / 4);
    // For the case at (2.3, 2.3), both cubes project onto x with half-widths of 1 and √2, which
    // sum to 2.414 and exceed the 2.3 gap, so x does not separate them. Along the turned axis the
    // gap is 2.3√2 ≈ 3.25, against 1 + √2 ≈ 2.414, so that axis does. At 1.6 the gap is ≈ 2.26 <
    // 2.414, so the boxes meet.
    const struct {
        const char* name;
        OBB a, b;
        bool meet;
    } cases[] = {
        {"overlapping", cube({0, 0, 0}, 1), cube({1.5f, 0, 0}, 1), true},
        {"touching faces", cube({0, 0, 0}, 1), cube({2, 0, 0}, 1), true},
        {"apart along x", cube({0, 0, 0}, 1), cube({2.1f, 0, 0}, 1), false},
        // Only the turned box's own axis separates these two.
        {"apart along the turned box's axis", cube({0, 0, 0}, 1), cube({2.3f, 2.3f, 0}, 1, eighthTurn), false},
        {"turned box reaching in", cube({0, 0, 0}, 1), cube({1.6f, 1.6f, 0}, 1, eighthTurn), true},
        {"stick clear of the edge", cube({0, 0, 0}, 1), stickOverEdge(0.2f), false},
        {"stick across the edge", cube({0, 0, 0}, 1), stickOverEdge(0.0f), true},
        {"one inside the other", cube({0, 0, 0}, 5), cube({1, 1, 1}, 0.5f, eighthTurn), true},
    };
    for (const auto& c : cases) {
        // Swapping the boxes checks that the result does not depend on which box supplies which
        // axes.
        EXPECT_EQ(c.a.intersects(c.b), c.meet) << c.name;
        EXPECT_EQ(c.b.intersects(c.a), c.meet) << c.name << " swapped";
    }
}

TEST(OBB, ContainsPointsInItsOwnAxes) {
    // In the turned box's axes, (1.4, 0, 0) projects to about 0.99 on each, which is inside. (1,
    // 1, 0) projects to √2 ≈ 1.414 on the turned x axis, which is outside.
    const OBB box = cube({0, 0, 0}, 1, Mat4::createRotationZ(engine::kPi / 4));
    EXPECT_TRUE(box.containPoint({1.4f, 0, 0}));
    EXPECT_FALSE(box.containPoint({1, 1, 0}));
    EXPECT_EQ(box.getCorners().size(), 8u);
    // The expected first corner is the local corner (-1, -1, -1) turned by 45°: x = √0.5·(-1) -
    // √0.5·(-1) = 0 and y = -√2.
    EXPECT_TRUE(near(box.getCorners()[0], {0, -1.41421356f, -1}));
}
