#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle from `origin` (its lower left corner) over `size`.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& origin, const Size& size) : origin(origin), size(size) {}

    static const Rect ZERO;

    void setRect(float x, float y, float width, float height) { *this = Rect(x, y, width, height); }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator!=(const Rect& r) const { return !(*this == r); }
    bool equals(const Rect& r) const { return *this == r; }

    // Points on the edges count as inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch count as intersecting.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    // The circle overlaps or touches the rectangle.
    bool intersectsCircle(const Vec2& center, float radius) const;
    // The smallest rectangle that holds both.
    Rect unionWithRect(const Rect& r) const;
    void merge(const Rect& r) { *this = unionWithRect(r); }
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
