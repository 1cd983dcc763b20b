/*
 * Implements box queries and growth on min and max corners, where an empty box is marked by min
 * above max. transform goes through getCorners, reset and updateMinMax in that order. A rotated
 * box therefore grows to hold all eight moved corners.
 */
#include "engine/math/AABB.h"

#include <algorithm>

namespace engine {

std::array<Vec3, 8> AABB::getCorners() const {
    std::array<Vec3, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Example: i = 5 (bits 0 and 2) gives (max.x, min.y, max.z).
        corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    }
    return corners;
}

void AABB::getCorners(Vec3* dst) const {
    const std::array<Vec3, 8> corners = getCorners();
    std::copy(corners.begin(), corners.end(), dst);
}

bool AABB::intersects(const AABB& other) const {
    if (isEmpty() || other.isEmpty()) {
        return false;
    }
    return min.x <= other.max.x && other.min.x <= max.x &&
           min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
}

bool AABB::containPoint(const Vec3& point) const {
    return point.x >= min.x && point.x <= max.x &&
           point.y >= min.y && point.y <= max.y &&
           point.z >= min.z && point.z <= max.z;
}

void AABB::merge(const AABB& other) {
    if (other.isEmpty()) {
        return;
    }
    if (isEmpty()) {
        *this = other;
        return;
    }
    min.set(std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z));
    max.set(std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z));
}

// Grows the current box rather than replacing it, so callers reset first to get only the points'
// bounds; on a default box one point p gives min = max = p.
void AABB::updateMinMax(const Vec3* points, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = points[i];
        min.set(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max.set(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
}

void AABB::transform(const Mat4& m) {
    if (isEmpty()) {
        return;
    }
    std::array<Vec3, 8> corners = getCorners();
    for (Vec3& corner : corners) {
        corner = m.transformPoint(corner);
    }
    // Without the reset, the old untransformed box would be merged into the result.
    reset();
    updateMinMax(corners.data(), corners.size());
}

}  // namespace engine
