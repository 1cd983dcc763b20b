/*
 * Tests Rect, given as an origin plus a size. It covers the min, mid and max getters, containment
 * where the edges count as inside, and intersection with rectangles and circles where touching
 * counts. It also checks unionWithRect, which returns the enclosing box, and merge, which grows
 * the rectangle in place.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

using engine::Rect;
using engine::Vec2;

TEST(Rect, EdgesCountAsInside) {
    // The rectangle spans x from 10 to 40 and y from 20 to 60, with midpoints at 25 and 40.
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMinX(), 10.0f);
    EXPECT_EQ(r.getMidX(), 25.0f);
    EXPECT_EQ(r.getMaxX(), 40.0f);
    EXPECT_EQ(r.getMinY(), 20.0f);
    EXPECT_EQ(r.getMidY(), 40.0f);
    EXPECT_EQ(r.getMaxY(), 60.0f);
    const struct {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true},
        {{9.99f, 30}, false}, {{30, 60.01f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(Rect, IntersectionCountsTouchingRectangles) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsRect(Rect(5, 5, 10, 10)));
    // This rectangle only shares the edge x = 10, and that touch counts as meeting.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(0, -6, 5, 5)));
    // The circle centred at (15, 5) with radius 5 just reaches the edge x = 10.
    EXPECT_TRUE(r.intersectsCircle({15, 5}, 5));
    // The nearest point of r to (14, 14) is (10, 10), √32 ≈ 5.66 away, which is more than the
    // radius.
    EXPECT_FALSE(r.intersectsCircle({14, 14}, 5));
}

TEST(Rect, MergeHoldsBoth) {
    Rect r(0, 0, 10, 10);
    // The box holding both spans x from -5 to 10 and y from 0 to 25, so its size is 15 by 25.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 5, 2, 20)), Rect(-5, 0, 15, 25));
    // merge changes r in place to hold (20, 20)-(21, 21) as well.
    r.merge(Rect(20, 20, 1, 1));
    EXPECT_EQ(r, Rect(0, 0, 21, 21));
}
