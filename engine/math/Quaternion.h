#pragma once

#include "engine/math/Vec3.h"

namespace engine {

struct Mat4;

// A rotation as a unit quaternion (x, y, z, w). Angles are radians except
// where a name says degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Below this squared length a quaternion has no usable inverse.
    static constexpr float kInverseMinLengthSquared = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    Quaternion(const Vec3& axis, float angle) { *this = createFromAxisAngle(axis, angle); }

    static const Quaternion IDENTITY;
    static const Quaternion ZERO;
    static Quaternion identity() { return IDENTITY; }
    static Quaternion zero() { return ZERO; }

    // Rotation by `angle` radians about `axis` (normalised here); a zero axis gives the identity.
    static Quaternion createFromAxisAngle(const Vec3& axis, float angle);
    // The rotation of a matrix's upper 3x3 part; its columns are normalised
    // first, so a scaled rotation gives the rotation alone.
    static Quaternion createFromRotationMatrix(const Mat4& m);
    // The rotation whose matrix has the orthonormal columns xAxis, yAxis, zAxis.
    static Quaternion createFromAxes(const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis);
    // Euler angles in degrees, applied about the fixed axes X first, then Y, then Z.
    static Quaternion createFromEulerAngles(const Vec3& degrees);
    // The inverse of createFromEulerAngles for rotations whose Y angle lies in (-90, 90).
    Vec3 toEulerAngles() const;
    // The rotation angle in radians; the unit axis goes to `axis` (x axis for no rotation).
    float toAxisAngle(Vec3* axis) const;

    void set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    void setIdentity() { *this = IDENTITY; }
    bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }

    float dot(const Quaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    float lengthSquared() const { return dot(*this); }
    float length() const;

    void conjugate() { x = -x; y = -y; z = -z; }
    Quaternion getConjugated() const { return {-x, -y, -z, w}; }
    // Inverts in place. A quaternion whose squared length is below
    // kInverseMinLengthSquared has no inverse: it stays unchanged and the answer is false.
    bool inverse();
    // The inverse, or this quaternion unchanged when it has none.
    Quaternion getInversed() const { Quaternion q = *this; q.inverse(); return q; }
    // A quaternion too short to have a direction is left as it is.
    void normalize();
    Quaternion getNormalized() const { Quaternion q = *this; q.normalize(); return q; }

    // this := this × q; rotating by the result rotates by q first, then by this.
    void multiply(const Quaternion& q) { *this = *this * q; }
    Quaternion operator*(const Quaternion& q) const;
    Quaternion& operator*=(const Quaternion& q) { multiply(q); return *this; }
    // v rotated by this (unit) quaternion.
    Vec3 operator*(const Vec3& v) const;
    constexpr bool operator==(const Quaternion& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    constexpr bool operator!=(const Quaternion& q) const { return !(*this == q); }

    // Component-wise (1 - t) q1 + t q2, not normalised.
    static Quaternion lerp(const Quaternion& q1, const Quaternion& q2, float t);
    // Spherical interpolation along the shorter arc; t = 0 gives q1, t = 1 q2
    // (or -q2, the same rotation, when the arc crosses over).
    static Quaternion slerp(const Quaternion& q1, const Quaternion& q2, float t);
};

inline constexpr Quaternion Quaternion::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Quaternion Quaternion::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
