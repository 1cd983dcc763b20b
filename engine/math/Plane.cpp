/*
 * Keeps a plane as a unit normal and a distance, normalising every normal it is given. getSide
 * goes by the exact sign of the signed distance, so only a zero distance counts as in the plane.
 */
#include "engine/math/Plane.h"

namespace engine {

void Plane::initPlane(const Vec3& normal, float dist) {
    _normal = normal.getNormalized();
    _dist = dist;
}

void Plane::initPlane(const Vec3& normal, const Vec3& point) {
    _normal = normal.getNormalized();
    _dist = _normal.dot(point);
}

void Plane::initPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    // The cross product of the two edges from p1 is the normal, and the plane passes through p1.
    initPlane((p2 - p1).cross(p3 - p1), p1);
}

PointSide Plane::getSide(const Vec3& point) const {
    const float d = dist2Plane(point);
    if (d > 0.0f) {
        return PointSide::FRONT_PLANE;
    }
    if (d < 0.0f) {
        return PointSide::BEHIND_PLANE;
    }
    return PointSide::IN_PLANE;
}

}  // namespace engine
