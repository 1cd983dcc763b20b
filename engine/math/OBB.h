#pragma once

#include <array>

#include "engine/math/AABB.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// An oriented box: a centre, three orthonormal axes and the half size along each.
struct OBB {
    Vec3 center;
    Vec3 xAxis = Vec3::UNIT_X;
    Vec3 yAxis = Vec3::UNIT_Y;
    Vec3 zAxis = Vec3::UNIT_Z;
    Vec3 extents;

    OBB() = default;
    // The same box with world axes; an empty box gives a point box at the origin.
    explicit OBB(const AABB& box);

    void set(const Vec3& newCenter, const Vec3& newXAxis, const Vec3& newYAxis, const Vec3& newZAxis,
             const Vec3& newExtents);
    void reset() { *this = OBB(); }

    // Half-size vectors: each axis times its extent.
    Vec3 getExtentX() const { return xAxis * extents.x; }
    Vec3 getExtentY() const { return yAxis * extents.y; }
    Vec3 getExtentZ() const { return zAxis * extents.z; }
    // Corner i lies on the +x side when bit 0 of i is set, +y with bit 1, +z with bit 2.
    std::array<Vec3, 8> getCorners() const;

    // Points on the faces are inside.
    bool containPoint(const Vec3& point) const;
    // Separating-axis test; touching boxes intersect.
    bool intersects(const OBB& other) const;

    // Moves the centre as a point and turns the axes as directions; each
    // extent grows or shrinks with the length its axis takes under m, and
    // the axes are normalised again.
    void transform(const Mat4& m);
};

}  // namespace engine
