/*
 * Tests the axis-aligned box. A default box, or one with some max below its min, is empty, while
 * flat or single-point boxes are not. Merge, transform, intersection, containment and corner order
 * are checked against worked values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AABB.h"
#include "engine/math/MathUtil.h"
#include "engine/math/MathExpect.h"

using engine::AABB;
using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;
using mathtest::near;

TEST(AABB, ADefaultBoxIsEmptyAndAFlatBoxIsNot) {
    EXPECT_TRUE(AABB().isEmpty());
    EXPECT_FALSE(AABB({0, 0, 0}, {1, 1, 0}).isEmpty());
    EXPECT_FALSE(AABB({2, 2, 2}, {2, 2, 2}).isEmpty());
    EXPECT_TRUE(AABB({0, 0, 0}, {1, -1, 1}).isEmpty());
}

TEST(AABB, MergeGrowsToHoldBothAndIgnoresEmptyBoxes) {
    AABB box;
    // Merging an empty box into an empty box leaves it empty.
    box.merge(AABB());
    EXPECT_TRUE(box.isEmpty());
    box.merge(AABB({1, 1, 1}, {2, 2, 2}));
    EXPECT_EQ(box.min, Vec3(1, 1, 1));
    EXPECT_EQ(box.max, Vec3(2, 2, 2));
    box.merge(AABB());
    EXPECT_EQ(box.max, Vec3(2, 2, 2));
    box.merge(AABB({-1, 1.5f, 0}, {0, 1.6f, 5}));
    // Each axis takes the smaller min and the larger max: y min stays 1 from the first box, and z
    // max rises to 5.
    EXPECT_EQ(box.min, Vec3(-1, 1, 0));
    EXPECT_EQ(box.max, Vec3(2, 2, 5));
}

TEST(AABB, TransformIsTheBoxOfTheEightTransformedCorners) {
    struct Case {
        const char* name;
        AABB box;
        Mat4 m;
        Vec3 min, max;
    };
    // h is how far a half-unit corner reaches on x and z after an eighth turn.
    const float h = std::sqrt(0.5f);
    // Scale applies before translation. The unit box becomes 0..2 on x, and the shift by (1,2,3)
    // then gives min (1,2,3) and max (3,3,4). The mirror turns x 1..2 into -2..-1, so the old max
    // corner supplies the new min.
    const Case cases[] = {
        {"translate and scale", AABB({0, 0, 0}, {1, 1, 1}),
         Mat4::createTranslation(1, 2, 3) * Mat4::createScale(2, 1, 1), {1, 2, 3}, {3, 3, 4}},
        {"quarter turn about y", AABB({-1, -2, -3}, {1, 2, 3}), Mat4::createRotationY(engine::kPi / 2),
         {-3, -2, -1}, {3, 2, 1}},
        {"eighth turn about y", AABB({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
         Mat4::createRotationY(engine::kPi / 4), {-h, -0.5f, -h}, {h, 0.5f, h}},
        {"node scale and back", AABB({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
         Mat4::createScale(0.02f, 0.02f, 0.02f) * Mat4::createScale(50, 50, 50), {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"mirror", AABB({1, 0, 0}, {2, 1, 1}), Mat4::createScale(-1, 1, 1), {-2, 0, 0}, {-1, 1, 1}},
    };
    for (const Case& c : cases) {
        const AABB t = c.box.getTransformed(c.m);
        EXPECT_TRUE(near(t.min, c.min)) << c.name;
        EXPECT_TRUE(near(t.max, c.max)) << c.name;
    }
}

TEST(AABB, AnEmptyBoxStaysEmptyUnderATransform) {
    AABB box;
    box.transform(Mat4::createRotation(Quaternion::createFromAxisAngle({1, 1, 1}, 1.0f)) *
                  Mat4::createTranslation(5, 5, 5));
    EXPECT_TRUE(box.isEmpty());
}

TEST(AABB, IntersectsAndContains) {
    const AABB box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.intersects(AABB({1, 1, 1}, {3, 3, 3})));
    // Boxes that only touch at x = 2 count as intersecting, because the bounds are inclusive.
    EXPECT_TRUE(box.intersects(AABB({2, 0, 0}, {3, 1, 1})));
    EXPECT_FALSE(box.intersects(AABB({2.1f, 0, 0}, {3, 1, 1})));
    EXPECT_FALSE(box.intersects(AABB()));
    EXPECT_TRUE(box.containPoint({2, 1, 0}));
    EXPECT_FALSE(box.containPoint({1, 1, -0.01f}));
    EXPECT_FALSE(AABB().containPoint(Vec3::ZERO));
    EXPECT_EQ(box.getCenter(), Vec3(1, 1, 1));
}

TEST(AABB, CornersFollowTheBitsOfTheirIndex) {
    const auto corners = AABB({0, 0, 0}, {1, 2, 3}).getCorners();
    EXPECT_EQ(corners[0], Vec3(0, 0, 0));
    EXPECT_EQ(corners[1], Vec3(1, 0, 0));
    // Bit 0 of the index picks max x, bit 1 max y and bit 2 max z, so index 6 is min x with max y
    // and z.
    EXPECT_EQ(corners[6], Vec3(0, 2, 3));
    EXPECT_EQ(corners[7], Vec3(1, 2, 3));
}
