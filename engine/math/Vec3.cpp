/*
 * Vec3's length-guarded normalize, unsigned angle and per-axis clamp.
 */
#include "engine/math/Vec3.h"

#include "engine/math/MathUtil.h"

namespace engine {

void Vec3::normalize() {
    const float n = lengthSquared();
    if (n < kMinLengthSquared) {
        return;
    }
    *this /= std::sqrt(n);
}

float Vec3::angle(const Vec3& a, const Vec3& b) {
    // A cross length of 1 and a dot of 0, as for UNIT_X and UNIT_Y, give pi/2.
    return std::atan2(a.cross(b).length(), a.dot(b));
}

void Vec3::clamp(const Vec3& min, const Vec3& max) {
    x = clampf(x, min.x, max.x);
    y = clampf(y, min.y, max.y);
    z = clampf(z, min.z, max.z);
}

}  // namespace engine
