/*
 * Intersects rays with axis-aligned boxes, oriented boxes and planes. Both box tests share one
 * slab test; the oriented box is handled by expressing the ray in the box's own axes, where it
 * becomes axis-aligned. Plane tests divide the signed distance of the origin by how directly the
 * ray faces the normal.
 */
#include "engine/math/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Slab test of a ray against the box from `low` to `high`, in the box's own axes.
bool enterBox(const Vec3& origin, const Vec3& direction, const Vec3& low, const Vec3& high,
              float* distance) {
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {low.x, low.y, low.z};
    const float hi[3] = {high.x, high.y, high.z};
    // The entry and exit distances start unbounded and each slab narrows them.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            // Parallel to this slab: inside it all the way or never.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        // Origin x = 0, direction x = 1 and a slab from 2 to 4 give t1 = 2 and t2 = 4.
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    // An empty interval is a miss, and so is one ending behind the origin; a negative entry means
    // the origin is inside, so the distance is clamped to 0.
    if (enter > leave || leave < 0.0f) {
        return false;
    }
    if (distance) {
        *distance = std::max(enter, 0.0f);
    }
    return true;
}

}  // namespace

void Ray::set(const Vec3& newOrigin, const Vec3& newDirection) {
    origin = newOrigin;
    direction = newDirection.getNormalized();
}

bool Ray::intersects(const AABB& box, float* distance) const {
    if (box.isEmpty()) {
        return false;
    }
    return enterBox(origin, direction, box.min, box.max, distance);
}

bool Ray::intersects(const OBB& box, float* distance) const {
    // In the box's frame the box is axis-aligned; its axes are orthonormal,
    // so distances come out the same.
    const Vec3 offset = origin - box.center;
    const Vec3 localOrigin(offset.dot(box.xAxis), offset.dot(box.yAxis), offset.dot(box.zAxis));
    const Vec3 localDirection(direction.dot(box.xAxis), direction.dot(box.yAxis), direction.dot(box.zAxis));
    return enterBox(localOrigin, localDirection, -box.extents, box.extents, distance);
}

float Ray::dist(const Plane& plane) const {
    const float facing = plane.getNormal().dot(direction);
    if (facing == 0.0f) {
        return 0.0f;
    }
    // The plane z = 5 facing +z with the origin at 0 and direction +z gives -(-5) / 1 = 5.
    return -plane.dist2Plane(origin) / facing;
}

bool Ray::intersects(const Plane& plane, float* distance) const {
    // Checked here because dist returns 0 for a parallel ray, which would otherwise pass as a hit
    // at the origin.
    if (plane.getNormal().dot(direction) == 0.0f) {
        return false;
    }
    const float d = dist(plane);
    if (d < 0.0f) {
        return false;
    }
    if (distance) {
        *distance = d;
    }
    return true;
}

void Ray::transform(const Mat4& m) {
    origin = m.transformPoint(origin);
    // A scaling matrix changes the direction's length, so it is normalised again.
    direction = m.transformVector(direction).getNormalized();
}

}  // namespace engine
