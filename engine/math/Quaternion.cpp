/*
 * Builds quaternions from axis-angle pairs, matrices, orthonormal axes and Euler angles, converts
 * them back, and multiplies, inverts, normalises and interpolates them. Conversions from a matrix
 * normalise its first three columns and pass them to createFromAxes. Rotating a vector and the
 * trigonometric conversions assume unit length; slerp takes the shorter of the two arcs between
 * rotations.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// Above this cosine two rotations are so close that slerp's sine ratio
// loses precision; a normalised lerp is then just as good.
constexpr float kSlerpLinearThreshold = 0.9995f;

}  // namespace

Quaternion Quaternion::createFromAxisAngle(const Vec3& axis, float angle) {
    const Vec3 n = axis.getNormalized();
    // Normalising leaves a near-zero axis unchanged, so its squared length stays far below the 1
    // of a unit axis and the identity is returned.
    if (n.lengthSquared() < 0.5f) {
        return IDENTITY;
    }
    const float s = std::sin(angle * 0.5f);
    // Half-angle form: angle pi about UNIT_Z gives (0, 0, sin(pi/2), cos(pi/2)), about (0, 0, 1,
    // 0).
    return {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
}

Quaternion Quaternion::createFromRotationMatrix(const Mat4& m) {
    // Columns 0, 1 and 2 of the column-major array are the basis vectors; normalising them drops
    // any scale.
    return createFromAxes(Vec3(m.m[0], m.m[1], m.m[2]).getNormalized(),
                          Vec3(m.m[4], m.m[5], m.m[6]).getNormalized(),
                          Vec3(m.m[8], m.m[9], m.m[10]).getNormalized());
}

Quaternion Quaternion::createFromAxes(const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis) {
    // r<row><column> of the matrix whose columns are the axes.
    const float r00 = xAxis.x, r10 = xAxis.y, r20 = xAxis.z;
    const float r01 = yAxis.x, r11 = yAxis.y, r21 = yAxis.z;
    const float r02 = zAxis.x, r12 = zAxis.y, r22 = zAxis.z;
    const float trace = r00 + r11 + r22;
    // Divide by the largest of the four candidates to stay clear of small square roots.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return {(r21 - r12) * s, (r02 - r20) * s, (r10 - r01) * s, 0.25f / s};
    }
    // Otherwise the largest diagonal element picks which component gets the square root, keeping
    // the divisor away from zero.
    if (r00 > r11 && r00 > r22) {
        const float s = 2.0f * std::sqrt(std::max(0.0f, 1.0f + r00 - r11 - r22));
        return {0.25f * s, (r01 + r10) / s, (r02 + r20) / s, (r21 - r12) / s};
    }
    if (r11 > r22) {
        const float s = 2.0f * std::sqrt(std::max(0.0f, 1.0f + r11 - r00 - r22));
        return {(r01 + r10) / s, 0.25f * s, (r12 + r21) / s, (r02 - r20) / s};
    }
    const float s = 2.0f * std::sqrt(std::max(0.0f, 1.0f + r22 - r00 - r11));
    // All diagonal checks failed and the root is zero, so dividing would give infinities; the
    // identity is returned instead.
    if (s == 0.0f) {
        return IDENTITY;
    }
    return {(r02 + r20) / s, (r12 + r21) / s, 0.25f * s, (r10 - r01) / s};
}

Quaternion Quaternion::createFromEulerAngles(const Vec3& degrees) {
    const float hx = degreesToRadians(degrees.x) * 0.5f;
    const float hy = degreesToRadians(degrees.y) * 0.5f;
    const float hz = degreesToRadians(degrees.z) * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    // qZ × qY × qX
    return {sx * cy * cz - cx * sy * sz,
            cx * sy * cz + sx * cy * sz,
            cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vec3 Quaternion::toEulerAngles() const {
    const float ax = std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y));
    // Rounding can push the sine just past 1, where asin gives NaN, hence the clamp.
    const float ay = std::asin(clampf(2.0f * (w * y - z * x), -1.0f, 1.0f));
    const float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z));
    return {radiansToDegrees(ax), radiansToDegrees(ay), radiansToDegrees(az)};
}

float Quaternion::toAxisAngle(Vec3* axis) const {
    const Quaternion q = getNormalized();
    // For a unit quaternion this is the sine of half the angle; below 1e-6 the axis has no
    // direction and UNIT_X stands in.
    const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    if (axis) {
        *axis = s < 1e-6f ? Vec3::UNIT_X : Vec3(q.x / s, q.y / s, q.z / s);
    }
    // acos of w in [-1, 1] gives a half angle in [0, pi], so the angle lies in [0, 2pi].
    return 2.0f * std::acos(clampf(q.w, -1.0f, 1.0f));
}

float Quaternion::length() const {
    return std::sqrt(lengthSquared());
}

bool Quaternion::inverse() {
    // The inverse is the conjugate divided by the squared length; for a unit quaternion it is just
    // the conjugate.
    const float n = lengthSquared();
    if (n < kInverseMinLengthSquared) {
        return false;
    }
    x = -x / n;
    y = -y / n;
    z = -z / n;
    w = w / n;
    return true;
}

void Quaternion::normalize() {
    const float n = lengthSquared();
    if (n < kMinLengthSquared) {
        return;
    }
    const float inv = 1.0f / std::sqrt(n);
    x *= inv;
    y *= inv;
    z *= inv;
    w *= inv;
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
    // Hamilton product, with the vector part first and w last.
    return {w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w,
            w * q.w - x * q.x - y * q.y - z * q.z};
}

Vec3 Quaternion::operator*(const Vec3& v) const {
    const Vec3 u(x, y, z);
    const Vec3 t = u.cross(v) * 2.0f;
    // v + 2w(u × v) + 2u × (u × v), which rotates v correctly only when the quaternion has unit
    // length.
    return v + t * w + u.cross(t);
}

Quaternion Quaternion::lerp(const Quaternion& q1, const Quaternion& q2, float t) {
    const float s = 1.0f - t;
    return {s * q1.x + t * q2.x, s * q1.y + t * q2.y, s * q1.z + t * q2.z, s * q1.w + t * q2.w};
}

Quaternion Quaternion::slerp(const Quaternion& q1, const Quaternion& q2, float t) {
    Quaternion to = q2;
    float cosTheta = q1.dot(q2);
    // q and -q are the same rotation; a negative dot product means the other sign is the shorter
    // way round.
    if (cosTheta < 0.0f) {
        to = {-q2.x, -q2.y, -q2.z, -q2.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > kSlerpLinearThreshold) {
        return lerp(q1, to, t).getNormalized();
    }
    // At t = 0 the weights are a = 1, b = 0, giving q1; at t = 1 they are a = 0, b = 1, giving
    // `to`.
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float a = std::sin((1.0f - t) * theta) / sinTheta;
    const float b = std::sin(t * theta) / sinTheta;
    return {a * q1.x + b * to.x, a * q1.y + b * to.y, a * q1.z + b * to.z, a * q1.w + b * to.w};
}

}  // namespace engine
