/*
 * A three-float vector value type: operators return new vectors, while the compound forms and the
 * named add, subtract, scale and negate change this one; comparisons are exact except fuzzyEquals,
 * and the products, lengths and distances feed the out-of-line normalize, angle and clamp.
 */
#pragma once

#include <cmath>

namespace engine {

// A 3D point or direction in a right-handed frame (+y up, -z into the screen).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    static const Vec3 ZERO;
    static const Vec3 ONE;
    static const Vec3 UNIT_X;
    static const Vec3 UNIT_Y;
    static const Vec3 UNIT_Z;

    void set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
    void setZero() { x = y = z = 0.0f; }
    // Exact zero; a tiny non-zero component answers false.
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
    // Exact, so 0.9999 on any axis answers false.
    bool isOne() const { return x == 1.0f && y == 1.0f && z == 1.0f; }

    constexpr Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vec3& operator-=(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vec3& v) const { return !(*this == v); }

    bool equals(const Vec3& v) const { return *this == v; }
    // Each component within variance, bounds included: (1,2,3) and (1.1,2,3) match at variance
    // 0.2.
    bool fuzzyEquals(const Vec3& v, float variance) const {
        return std::fabs(x - v.x) <= variance && std::fabs(y - v.y) <= variance &&
               std::fabs(z - v.z) <= variance;
    }

    void add(const Vec3& v) { *this += v; }
    void subtract(const Vec3& v) { *this -= v; }
    // Multiplies every component, so scale(-1) matches negate.
    void scale(float s) { *this *= s; }
    void negate() { x = -x; y = -y; z = -z; }

    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    // The static form answers as the member call on a.
    static float dot(const Vec3& a, const Vec3& b) { return a.dot(b); }
    // Right-handed: UNIT_X × UNIT_Y gives (0, 0, 1), which is UNIT_Z; swapping the operands
    // negates it.
    Vec3 cross(const Vec3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    static Vec3 cross(const Vec3& a, const Vec3& b) { return a.cross(b); }
    float length() const { return std::sqrt(lengthSquared()); }
    // Squared length skips the square root, which is enough to compare lengths.
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const Vec3& v) const { return (*this - v).length(); }
    float distanceSquared(const Vec3& v) const { return (*this - v).lengthSquared(); }

    // A vector too short to have a direction is left as it is.
    void normalize();
    // Works on a copy, leaving this unchanged.
    Vec3 getNormalized() const { Vec3 v = *this; v.normalize(); return v; }

    // Unsigned angle between a and b in radians, [0, pi].
    static float angle(const Vec3& a, const Vec3& b);
    // this × (1 - alpha) + target × alpha.
    Vec3 lerp(const Vec3& target, float alpha) const { return *this * (1.0f - alpha) + target * alpha; }
    // Each axis is clamped on its own against the same axis of min and max.
    void clamp(const Vec3& min, const Vec3& max);
};

// Lets the scalar come first, e.g. 2 * v.
inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

inline constexpr Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3::UNIT_X{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::UNIT_Y{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::UNIT_Z{0.0f, 0.0f, 1.0f};

}  // namespace engine
