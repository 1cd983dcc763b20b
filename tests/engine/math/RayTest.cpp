/*
 * Tests Ray. The direction is normalised at construction, and box hits report the distance to the
 * first hit for both axis-aligned and oriented boxes. Plane tests cover signed distance, hit point
 * and ahead-only hits, and transforming a ray moves its origin and turns its direction. Most
 * checks run over named tables, and distances are compared only for cases that expect a hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Ray.h"
#include "engine/math/MathExpect.h"

using engine::AABB;
using engine::Mat4;
using engine::OBB;
using engine::Plane;
using engine::Ray;
using engine::Vec3;
using mathtest::near;

TEST(Ray, DirectionIsNormalised) {
    // (0, 0, -7) is scaled to length 1.
    EXPECT_TRUE(near(Ray({1, 2, 3}, {0, 0, -7}).direction, {0, 0, -1}));
}

TEST(Ray, BoxHitsAndMisses) {
    const AABB box({-1, -1, -1}, {1, 1, 1});
    const struct {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    } cases[] = {
        {"straight in", Ray({0, 0, 5}, {0, 0, -1}), true, 4},
        {"pointing away", Ray({0, 0, 5}, {0, 0, 1}), false, 0},
        {"from inside", Ray({0, 0.5f, 0}, {1, 0, 0}), true, 0},
        {"passing beside", Ray({2, 0, 5}, {0, 0, -1}), false, 0},
        {"grazing a face", Ray({1, 0, 5}, {0, 0, -1}), true, 4},
        {"diagonal", Ray({-5, -5, 0}, {1, 1, 0}), true, 4 * std::sqrt(2.0f)},
        {"diagonal missing a corner", Ray({-5, -3, 0}, {1, -1, 0}), false, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 means a hit that never writes the distance fails the check.
        float distance = -1.0f;
        EXPECT_EQ(c.ray.intersects(box, &distance), c.hit) << c.name;
        // On a miss the distance is not checked, since nothing is promised about it.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        }
    }
}

TEST(Ray, AnEmptyBoxIsNeverHit) {
    // An empty AABB has no volume to hit, even for a ray starting at the origin.
    EXPECT_FALSE(Ray(Vec3::ZERO, {0, 0, -1}).intersects(AABB()));
}

TEST(Ray, OrientedBoxHitsAndMisses) {
    OBB diamond(AABB({-1, -1, -1}, {1, 1, 1}));
    diamond.transform(Mat4::createRotationZ(engine::kPi / 4));
    float distance = -1.0f;
    // The turned cube has a vertex on the x axis at √2, so the ray from x = 5 hits after 5 - √2.
    ASSERT_TRUE(Ray({5, 0, 0}, {-1, 0, 0}).intersects(diamond, &distance));
    EXPECT_NEAR(distance, 5 - std::sqrt(2.0f), 1e-4f);
    // At z = 0 the diamond is |x| + |y| ≤ √2 ≈ 1.414, so a ray at y = 1.5 passes above it.
    EXPECT_FALSE(Ray({5, 1.5f, 0}, {-1, 0, 0}).intersects(diamond));
    EXPECT_FALSE(Ray({5, 0, 0}, {1, 0, 0}).intersects(diamond));
}

TEST(Ray, PlaneDistancesAndPoints) {
    // The normal is unit y through the origin, so each point's signed distance is its y.
    const Plane ground(Vec3::UNIT_Y, Vec3::ZERO);
    const struct {
        const char* name;
        Ray ray;
        float distance;
        bool ahead;
        Vec3 point;
    } cases[] = {
        {"straight down", Ray({0, 10, 0}, {0, -1, 0}), 10, true, {0, 0, 0}},
        {"slanting", Ray({0, 10, 0}, {1, -1, 0}), 10 * std::sqrt(2.0f), true, {10, 0, 0}},
        {"from below looking up", Ray({3, -4, 0}, {0, 1, 0}), 4, true, {3, 0, 0}},
        {"plane behind", Ray({0, 10, 0}, {0, 1, 0}), -10, false, {0, 0, 0}},
        {"parallel", Ray({0, 10, 0}, {1, 0, 0}), 0, false, {0, 10, 0}},
    };
    for (const auto& c : cases) {
        // dist is signed along the ray, and negative when the plane is behind. A parallel ray
        // gives 0, and intersects(ground) then returns the origin. The slanting direction
        // normalises to (√0.5, -√0.5), so the plane is 10√2 away and is met at (10, 0, 0).
        EXPECT_NEAR(c.ray.dist(ground), c.distance, 1e-4f) << c.name;
        EXPECT_TRUE(near(c.ray.intersects(ground), c.point)) << c.name;
        float distance = -1.0f;
        // The bool form reports only planes ahead of the ray, and fills the distance only then.
        EXPECT_EQ(c.ray.intersects(ground, &distance), c.ahead) << c.name;
        if (c.ahead) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        }
    }
}

TEST(Ray, TransformMovesTheOriginAndTurnsTheDirection) {
    Ray ray({1, 0, 0}, {1, 0, 0});
    // The origin (1, 0, 0) scales to (3, 0, 0), turns to (0, 3, 0) and moves to (0, 3, 5). The
    // direction turns to (0, 1, 0), stays unit length despite the scale of 3, and takes no
    // translation.
    ray.transform(Mat4::createTranslation(0, 0, 5) * Mat4::createRotationZ(engine::kPi / 2) *
                  Mat4::createScale(3, 3, 3));
    EXPECT_TRUE(near(ray.origin, {0, 3, 5}));
    EXPECT_TRUE(near(ray.direction, {0, 1, 0}));
}
