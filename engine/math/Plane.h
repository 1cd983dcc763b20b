#pragma once

#include "engine/math/Vec3.h"

namespace engine {

enum class PointSide {
    IN_PLANE,
    FRONT_PLANE,   // on the side the normal points to
    BEHIND_PLANE,
};

// The points p with normal · p = dist, the normal of unit length.
class Plane {
public:
    // The plane z = 0 facing +z.
    Plane() = default;
    // The plane at signed distance `dist` from the origin along `normal` (normalised here).
    Plane(const Vec3& normal, float dist) { initPlane(normal, dist); }
    // The plane through `point` facing along `normal` (normalised here).
    Plane(const Vec3& normal, const Vec3& point) { initPlane(normal, point); }
    // The plane through three points, facing the side from which they run counter-clockwise.
    Plane(const Vec3& p1, const Vec3& p2, const Vec3& p3) { initPlane(p1, p2, p3); }

    void initPlane(const Vec3& normal, float dist);
    void initPlane(const Vec3& normal, const Vec3& point);
    void initPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3);

    const Vec3& getNormal() const { return _normal; }
    float getDist() const { return _dist; }

    // Signed distance of the point from the plane, positive in front.
    float dist2Plane(const Vec3& point) const { return _normal.dot(point) - _dist; }
    PointSide getSide(const Vec3& point) const;

private:
    Vec3 _normal = Vec3::UNIT_Z;
    float _dist = 0.0f;
};

}  // namespace engine
