/*
 * Width and height as a value type, with component-wise arithmetic, exact equality and explicit
 * conversions to and from Vec2, so a Size and a point only mix through a named conversion.
 */
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}
    // Explicit: a Vec2 becomes a Size only when written out, with x as width and y as height.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    static const Size ZERO;

    void setSize(float newWidth, float newHeight) { width = newWidth; height = newHeight; }
    constexpr explicit operator Vec2() const { return {width, height}; }

    constexpr Size operator+(const Size& s) const { return {width + s.width, height + s.height}; }
    constexpr Size operator-(const Size& s) const { return {width - s.width, height - s.height}; }
    // Scaling applies to both sides, e.g. (4,6) * 0.5 gives (2,3).
    constexpr Size operator*(float f) const { return {width * f, height * f}; }
    constexpr Size operator/(float f) const { return {width / f, height / f}; }
    constexpr bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    constexpr bool operator!=(const Size& s) const { return !(*this == s); }
    // Exact, as both sides are usually whole pixel counts.
    bool equals(const Size& s) const { return *this == s; }
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

}  // namespace engine
