/*
 * Tests the helpers that turn editor shape points into Box2D polygon vertices. The helpers scale
 * points to metres with y flipped and keep at most 64 of them. They detect welded points among the
 * first eight, measure convex-hull area, and decide whether Box2D can build the polygon. A
 * separate check tests convexity by turn sign on editor points. Most tests are tables of cases, so
 * a new edge case is one more row.
 */
#include <gtest/gtest.h>

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <limits>

#include "model/resources/shapes/QVShapeGeometry.h"

using engine::Vec2;

// Each row divides by 20 points per metre after scaling and negates y. For example, row three
// gives x = 20 × −1 / 20 = −1 and y = −(−40 × 0.5 / 20) = 1.
TEST(ShapeGeometry, ScalesToMetresAndTurnsYOver) {
    const struct {
        Vec2 point;
        float scaleX, scaleY;
        b2Vec2 expected;
    } cases[] = {
        {{20.0f, 40.0f}, 1.0f, 1.0f, {1.0f, -2.0f}},
        {{10.0f, 20.0f}, 2.0f, 2.0f, {1.0f, -2.0f}},
        {{20.0f, -40.0f}, -1.0f, 0.5f, {-1.0f, 1.0f}},
        {{0.0f, 0.0f}, 3.0f, 3.0f, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        // Each point goes in as a one-element list, so a row checks exactly one conversion.
        const auto scaled = qvScaledShapePoints({c.point}, c.scaleX, c.scaleY);
        ASSERT_EQ(scaled.size(), 1u);
        EXPECT_FLOAT_EQ(scaled[0].x, c.expected.x);
        EXPECT_FLOAT_EQ(scaled[0].y, c.expected.y);
    }
}

// Seventy points in give 64 out, and an empty list gives an empty result rather than failing.
TEST(ShapeGeometry, ScalesAtMostSixtyFourPoints) {
    std::vector<Vec2> points(70, Vec2(1.0f, 1.0f));
    EXPECT_EQ(qvScaledShapePoints(points, 1.0f, 1.0f).size(), 64u);
    EXPECT_TRUE(qvScaledShapePoints({}, 1.0f, 1.0f).empty());
}

// 0.05 m is one editor point at scale 1 times 20: 0.04 m is 0.8 points.
TEST(ShapeGeometry, WeldsPointsCloserThanFiveCentimetres) {
    const struct {
        float gap;  // metres between the second and third point
        bool welded;
    } cases[] = {{0.04f, true}, {0.049f, true}, {0.051f, false}, {0.06f, false}, {1.0f, false}};
    // Only the second and third points can be closer than a metre, and their distance is the gap
    // itself. The rows 0.049 and 0.051 pin the threshold on both sides of 0.05.
    for (const auto& c : cases) {
        const std::vector<b2Vec2> points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, c.gap}};
        EXPECT_EQ(qvHasWeldedPoints(points), c.welded) << c.gap;
    }
}

TEST(ShapeGeometry, WeldTestLooksAtTheFirstEightPointsOnly) {
    std::vector<b2Vec2> points;
    // The points (i, i²) for i from 0 to 7 are at least one metre apart from each other, so the
    // only duplicate is the ninth point.
    for (int i = 0; i < 8; ++i) points.emplace_back(static_cast<float>(i), static_cast<float>(i * i));
    points.emplace_back(0.0f, 0.0f);  // the ninth point repeats the first
    EXPECT_FALSE(qvHasWeldedPoints(points));
    // Inserting a copy of the first point at index 1 moves the duplicate pair into the first
    // eight, and the check now reports a weld.
    points.insert(points.begin() + 1, b2Vec2(0.0f, 0.0f));
    EXPECT_TRUE(qvHasWeldedPoints(points));
}

// The 2 × 1 rectangle gives area 2 in either winding. The concave point (1, 0.5) lies inside the
// hull, so it leaves the area at 2. Collinear points and a two-point list both give 0.
TEST(ShapeGeometry, HullAreaIsTheConvexHullsWhateverTheWinding) {
    const std::vector<b2Vec2> counterClockwise = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const std::vector<b2Vec2> clockwise = {{0, 0}, {0, 1}, {2, 1}, {2, 0}};
    const std::vector<b2Vec2> concave = {{0, 0}, {2, 0}, {1, 0.5f}, {2, 1}, {0, 1}};
    EXPECT_FLOAT_EQ(qvHullArea(counterClockwise), 2.0f);
    EXPECT_FLOAT_EQ(qvHullArea(clockwise), 2.0f);
    EXPECT_FLOAT_EQ(qvHullArea(concave), 2.0f);
    EXPECT_FLOAT_EQ(qvHullArea({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 0.0f);
    EXPECT_FLOAT_EQ(qvHullArea({{0, 0}, {1, 1}}), 0.0f);
}

// A case is rejected for too few points, collinear or near-zero area, welded points, non-finite
// coordinates, or an area that overflows. In the last row, each coordinate fits in a float, but
// the hull's width and height of 6e38 make an area far beyond the float range. The "after the
// eighth point" row expects the ninth point, the only one off the line, to be ignored.
TEST(ShapeGeometry, Box2DTakesOnlyPolygonsItCanBuild) {
    const struct {
        const char* what;
        std::vector<b2Vec2> points;
        bool accepted;
    } cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"clockwise box", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, true},
        {"concave outline (Box2D takes its hull)", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 1}, {0, 1}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"collinear after the eighth point",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {3, 5}},
         false},
        {"sliver", {{0, 0}, {1, 0}, {2, 0.000001f}}, false},
        {"two points welded", {{0, 0}, {1, 0}, {1, 0.01f}}, false},
        {"a point that is no number", {{0, 0}, {1, 0}, {0, std::nanf("")}}, false},
        {"an infinite point", {{0, 0}, {1, 0}, {0, std::numeric_limits<float>::infinity()}}, false},
        {"a hull too large for floats", {{-3e38f, -3e38f}, {3e38f, -3e38f}, {0, 3e38f}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(qvBox2DAcceptsPolygon(c.points), c.accepted) << c.what;
}

// What passes the check goes through Box2D and gives a proper convex polygon.
TEST(ShapeGeometry, AcceptedPolygonsBuildInBox2D) {
    const std::vector<b2Vec2> points = {{0, 0}, {2, 0}, {1, 0.5f}, {2, 1}, {0, 1}, {0.5f, 0.5f}};
    ASSERT_TRUE(qvBox2DAcceptsPolygon(points));
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(points.size()));
    // The points (1, 0.5) and (0.5, 0.5) lie inside the 2 × 1 rectangle, so Box2D keeps only the
    // four corners, and Validate confirms the result is convex.
    EXPECT_EQ(shape.m_count, 4);
    EXPECT_TRUE(shape.Validate());
}

// The row "first turn truncates to 0" has a first cross product of 0.5 × 1.5 = 0.75, and the test
// expects it to count as valid. In the last row, (10, 0) to (20, 0) continues the previous edge,
// so a zero turn after the first corner makes the outline invalid.
TEST(ShapeGeometry, ConvexityFollowsTheSignOfTheFirstTurn) {
    const struct {
        const char* what;
        std::vector<Vec2> points;
        bool valid;
    } cases[] = {
        {"counter-clockwise square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"square with a corner pushed in", {{0, 0}, {10, 0}, {4, 4}, {0, 10}}, false},
        {"two points", {{0, 0}, {10, 0}}, false},
        {"no points", {}, false},
        {"first turn truncates to 0", {{0, 0}, {0.5f, 0}, {0.5f, 1.5f}, {-5, -5}, {30, 1}}, true},
        {"a straight run after the first corner", {{0, 10}, {0, 0}, {10, 0}, {20, 0}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(qvTurnsOneWay(c.points), c.valid) << c.what;
}
