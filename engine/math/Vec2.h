#pragma once

#include <cmath>

namespace engine {

// A 2D point or direction. Angles are in radians, counter-clockwise from +x.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;

    void set(float newX, float newY) { x = newX; y = newY; }
    void setZero() { x = y = 0.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    constexpr Vec2 operator+(const Vec2& v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(const Vec2& v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& v) { x += v.x; y += v.y; return *this; }
    Vec2& operator-=(const Vec2& v) { x -= v.x; y -= v.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vec2& v) const { return !(*this == v); }
    // Ordering for use as a map key: by x, then y.
    constexpr bool operator<(const Vec2& v) const { return x < v.x || (x == v.x && y < v.y); }

    // Exact, component by component.
    bool equals(const Vec2& v) const { return *this == v; }
    // Within `variance` on each component.
    bool fuzzyEquals(const Vec2& v, float variance) const {
        return std::fabs(x - v.x) <= variance && std::fabs(y - v.y) <= variance;
    }

    void add(const Vec2& v) { *this += v; }
    void subtract(const Vec2& v) { *this -= v; }
    void scale(float s) { *this *= s; }
    void negate() { x = -x; y = -y; }

    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // The z of the 3D cross product: positive when v is counter-clockwise of this.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    float length() const { return std::sqrt(lengthSquared()); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    float distanceSquared(const Vec2& v) const { return (*this - v).lengthSquared(); }
    float getLength() const { return length(); }
    float getDistance(const Vec2& v) const { return distance(v); }

    // A vector too short to have a direction is left as it is.
    void normalize();
    Vec2 getNormalized() const { Vec2 v = *this; v.normalize(); return v; }

    // Angle of this vector from +x, in (-pi, pi].
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to v.
    float getAngle(const Vec2& v) const;
    static float angle(const Vec2& a, const Vec2& b);

    Vec2 lerp(const Vec2& to, float alpha) const { return *this * (1.0f - alpha) + to * alpha; }
    Vec2 getMidpoint(const Vec2& v) const { return (*this + v) * 0.5f; }
    Vec2 getPerp() const { return {-y, x}; }
    Vec2 getRPerp() const { return {y, -x}; }
    // Projection of this vector onto v.
    Vec2 project(const Vec2& v) const;
    // Complex multiplication: rotates this by v's angle and scales by v's length.
    Vec2 rotate(const Vec2& v) const { return {x * v.x - y * v.y, x * v.y + y * v.x}; }
    // This point rotated counter-clockwise by `angle` radians about `pivot`.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;
    void rotate(const Vec2& pivot, float angle) { *this = rotateByAngle(pivot, angle); }
    void clamp(const Vec2& min, const Vec2& max);
    Vec2 getClampPoint(const Vec2& min, const Vec2& max) const { Vec2 v = *this; v.clamp(min, max); return v; }

    // The unit vector at `angle` radians.
    static Vec2 forAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }

    // Lines A-B and C-D. On a single crossing point answers true with
    // P = A + s (B - A) = C + t (D - C); parallel lines (collinear ones
    // included) and degenerate segments answer false and leave s and t alone.
    static bool isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                float* s = nullptr, float* t = nullptr);
    // Lines A-B and C-D are parallel (collinear ones included).
    static bool isLineParallel(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D);
    // Lines A-B and C-D are the same line.
    static bool isLineOverlap(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D);
    // Segments A-B and C-D share at least one point; collinear segments that
    // overlap or touch count.
    static bool isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D);
    // The crossing point of lines A-B and C-D; ZERO when they have no single one.
    static Vec2 getIntersectPoint(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D);
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::UNIT_X{1.0f, 0.0f};
inline constexpr Vec2 Vec2::UNIT_Y{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

}  // namespace engine
