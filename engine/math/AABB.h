#pragma once

#include <array>
#include <cfloat>
#include <cstddef>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned box from `min` to `max`. A default box is empty (min above
// max on every axis); merging into an empty box takes the other box as it is.
// A box flat on an axis (min equal to max there) is not empty.
struct AABB {
    Vec3 min{FLT_MAX, FLT_MAX, FLT_MAX};
    Vec3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    AABB() = default;
    AABB(const Vec3& min, const Vec3& max) : min(min), max(max) {}

    void set(const Vec3& newMin, const Vec3& newMax) { min = newMin; max = newMax; }
    void reset() { *this = AABB(); }
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }

    Vec3 getCenter() const { return (min + max) * 0.5f; }
    // Corner i takes max.x when bit 0 of i is set (else min.x), max.y with
    // bit 1 and max.z with bit 2.
    std::array<Vec3, 8> getCorners() const;
    void getCorners(Vec3* dst) const;

    // Touching boxes intersect; an empty box intersects nothing.
    bool intersects(const AABB& other) const;
    // Points on the faces are inside.
    bool containPoint(const Vec3& point) const;

    // Grows this box to hold `other` as well.
    void merge(const AABB& other);
    // Grows this box to hold the points.
    void updateMinMax(const Vec3* points, size_t count);
    // The box of the eight transformed corners; an empty box stays empty.
    void transform(const Mat4& m);
    AABB getTransformed(const Mat4& m) const { AABB b = *this; b.transform(m); return b; }
};

}  // namespace engine
