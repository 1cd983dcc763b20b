/*
 * A four-float vector value type that can also wrap a Vec3 with a w; arithmetic is component-wise,
 * compound operators reuse the binary ones, and length and normalize run over all four components,
 * w included.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Vec3.h"

namespace engine {

// A homogeneous point (w = 1) or direction (w = 0), or any four floats.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // e.g. Vec4(p, 1) for a point p, Vec4(d, 0) for a direction d.
    constexpr Vec4(const Vec3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    static const Vec4 ZERO;
    static const Vec4 ONE;

    void set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    // Drops w without dividing by it, so (2,4,6,2) gives (2,4,6).
    constexpr Vec3 xyz() const { return {x, y, z}; }

    constexpr Vec4 operator+(const Vec4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vec4 operator-(const Vec4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // Compound forms build a new vector and assign it back.
    Vec4& operator+=(const Vec4& v) { *this = *this + v; return *this; }
    Vec4& operator-=(const Vec4& v) { *this = *this - v; return *this; }
    Vec4& operator*=(float s) { *this = *this * s; return *this; }
    constexpr bool operator==(const Vec4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    constexpr bool operator!=(const Vec4& v) const { return !(*this == v); }

    float dot(const Vec4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    float length() const { return std::sqrt(lengthSquared()); }
    // Counts w too: (3,0,0,4) has length 5, not 3.
    float lengthSquared() const { return dot(*this); }
    float distance(const Vec4& v) const { return (*this - v).length(); }

    void normalize() {
        const float n = lengthSquared();
        // Shorter vectors stay unchanged rather than being divided by a near-zero length.
        if (n >= kMinLengthSquared) {
            *this = *this / std::sqrt(n);
        }
    }
    Vec4 getNormalized() const { Vec4 v = *this; v.normalize(); return v; }
};

inline constexpr Vec4 operator*(float s, const Vec4& v) { return v * s; }

inline constexpr Vec4 Vec4::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vec4 Vec4::ONE{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
