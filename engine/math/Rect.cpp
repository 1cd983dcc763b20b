/*
 * Rect geometry: a circle test through the rectangle point nearest the centre, and a union built
 * from both rectangles' outer edges.
 */
#include "engine/math/Rect.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace engine {

bool Rect::intersectsCircle(const Vec2& center, float radius) const {
    const Vec2 nearest(clampf(center.x, getMinX(), getMaxX()), clampf(center.y, getMinY(), getMaxY()));
    // Squared distances skip a square root; e.g. box 0..10, centre (13,4), radius 3: nearest
    // (10,4), 9 <= 9, so touching counts.
    return nearest.distanceSquared(center) <= radius * radius;
}

Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
