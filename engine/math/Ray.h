#pragma once

#include "engine/math/AABB.h"
#include "engine/math/Mat4.h"
#include "engine/math/OBB.h"
#include "engine/math/Plane.h"
#include "engine/math/Vec3.h"

namespace engine {

// A half line from `origin` along the unit vector `direction`; distances
// along it are in the units of its space.
struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, -1.0f};

    Ray() = default;
    // The direction is normalised here.
    Ray(const Vec3& origin, const Vec3& direction) { set(origin, direction); }

    void set(const Vec3& newOrigin, const Vec3& newDirection);

    // The distance at which the ray enters the box: 0 when it starts inside,
    // no hit when the box is empty or lies behind the origin.
    bool intersects(const AABB& box, float* distance = nullptr) const;
    bool intersects(const OBB& box, float* distance = nullptr) const;
    // The signed distance along the ray to the plane; negative when the plane
    // lies behind the origin, 0 when the ray runs parallel to it.
    float dist(const Plane& plane) const;
    // The point where the ray's line meets the plane: origin + direction × dist(plane).
    Vec3 intersects(const Plane& plane) const { return origin + direction * dist(plane); }
    // The ray meets the plane at or ahead of its origin; parallel rays miss.
    bool intersects(const Plane& plane, float* distance) const;

    // Moves the origin as a point, turns the direction and normalises it again.
    void transform(const Mat4& m);
};

}  // namespace engine
