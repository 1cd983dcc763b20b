/*
 * Builds, queries and moves oriented boxes, all through the centre, the three unit axes and the
 * half sizes along them. Point containment projects the offset from the centre onto each axis. The
 * box test is a separating-axis test over up to fifteen candidate axes: the three face axes of
 * each box and the non-degenerate cross products of their pairs. transform moves the centre and
 * axes through a matrix and folds each axis's change of length into its extent.
 */
#include "engine/math/OBB.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// Half the length of the box's shadow on `axis`.
float projectedRadius(const OBB& box, const Vec3& axis) {
    // Each half-size vector contributes its absolute projection; a box on the world axes with
    // extents (1, 2, 3) gives 1 on UNIT_X.
    return std::fabs(box.getExtentX().dot(axis)) + std::fabs(box.getExtentY().dot(axis)) +
           std::fabs(box.getExtentZ().dot(axis));
}

}  // namespace

OBB::OBB(const AABB& box) {
    // An empty box returns early, so every member keeps its default value.
    if (box.isEmpty()) {
        return;
    }
    center = box.getCenter();
    // min (0, 0, 0) and max (2, 4, 6) give extents (1, 2, 3) about the centre (1, 2, 3).
    extents = (box.max - box.min) * 0.5f;
}

void OBB::set(const Vec3& newCenter, const Vec3& newXAxis, const Vec3& newYAxis, const Vec3& newZAxis,
              const Vec3& newExtents) {
    center = newCenter;
    xAxis = newXAxis;
    yAxis = newYAxis;
    zAxis = newZAxis;
    extents = newExtents;
}

std::array<Vec3, 8> OBB::getCorners() const {
    std::array<Vec3, 8> corners;
    // Bits 0, 1 and 2 of i pick the sign of the x, y and z half sizes; i = 5 gives +x, -y, +z.
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = center + getExtentX() * ((i & 1) ? 1.0f : -1.0f) +
                     getExtentY() * ((i & 2) ? 1.0f : -1.0f) + getExtentZ() * ((i & 4) ? 1.0f : -1.0f);
    }
    return corners;
}

bool OBB::containPoint(const Vec3& point) const {
    // Each dot product is a distance along an axis only because the axes are unit length.
    const Vec3 d = point - center;
    return std::fabs(d.dot(xAxis)) <= extents.x && std::fabs(d.dot(yAxis)) <= extents.y &&
           std::fabs(d.dot(zAxis)) <= extents.z;
}

bool OBB::intersects(const OBB& other) const {
    const Vec3 mine[3] = {xAxis, yAxis, zAxis};
    const Vec3 theirs[3] = {other.xAxis, other.yAxis, other.zAxis};
    // Three face axes per box plus nine cross products make at most fifteen candidates.
    Vec3 candidates[15];
    int count = 0;
    for (const Vec3& a : mine) {
        candidates[count++] = a;
    }
    for (const Vec3& b : theirs) {
        candidates[count++] = b;
    }
    for (const Vec3& a : mine) {
        for (const Vec3& b : theirs) {
            // Parallel edges give no new axis; the face axes already cover them.
            const Vec3 c = a.cross(b);
            if (c.lengthSquared() > kMinLengthSquared) {
                candidates[count++] = c.getNormalized();
            }
        }
    }
    const Vec3 between = other.center - center;
    for (int i = 0; i < count; ++i) {
        const Vec3& axis = candidates[i];
        // Strictly greater is needed to separate, so boxes that only touch count as intersecting.
        if (std::fabs(between.dot(axis)) > projectedRadius(*this, axis) + projectedRadius(other, axis)) {
            return false;
        }
    }
    return true;
}

void OBB::transform(const Mat4& m) {
    center = m.transformPoint(center);
    Vec3* axes[3] = {&xAxis, &yAxis, &zAxis};
    float* halfSizes[3] = {&extents.x, &extents.y, &extents.z};
    for (int i = 0; i < 3; ++i) {
        // A matrix scaling x by 2 gives a turned x axis of length 2, which doubles extents.x
        // before the axis is normalised again.
        const Vec3 turned = m.transformVector(*axes[i]);
        *halfSizes[i] *= turned.length();
        *axes[i] = turned.getNormalized();
    }
}

}  // namespace engine
