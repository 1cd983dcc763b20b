/*
 * Defines a float colour with alpha and its named constants. It converts from byte colours by
 * dividing by 255, and back to bytes through channelToByte, which the byte colour types also use.
 * Equality is exact, while fuzzyEquals allows a per-channel tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"

namespace engine {

// A colour with alpha, channels 0..1.
struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha defaults to 0, so a default Color4F is transparent.
    float a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color4F(const Color3B& color, float a = 1.0f)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(a) {}
    constexpr explicit Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

    static const Color4F WHITE;
    static const Color4F YELLOW;
    static const Color4F BLUE;
    static const Color4F GREEN;
    static const Color4F RED;
    static const Color4F MAGENTA;
    static const Color4F BLACK;
    static const Color4F ORANGE;
    static const Color4F GRAY;

    constexpr bool operator==(const Color4F& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    constexpr bool operator!=(const Color4F& c) const { return !(*this == c); }
    bool equals(const Color4F& c) const { return *this == c; }
    // A channel as a byte: rounded rather than truncated, so byte -> float -> byte
    // gives the byte back, and clamped so an over-bright or negative channel
    // cannot wrap around.
    static constexpr uint8_t channelToByte(float value) {
        // Written as not-greater-than-zero so that NaN, which fails every comparison, also maps to
        // 0.
        if (!(value > 0.0f)) {
            return 0;
        }
        if (value >= 1.0f) {
            return 255;
        }
        // Example: 0.5 gives 127.5 + 0.5 = 128, and 127/255 gives about 127 + 0.5 = 127.5, which
        // truncates to 127.
        return static_cast<uint8_t>(value * 255.0f + 0.5f);
    }

    bool fuzzyEquals(const Color4F& c, float variance) const {
        // Each channel is compared by absolute difference, so a variance of 0 matches only equal
        // channels and a negative variance matches nothing.
        return std::fabs(r - c.r) <= variance && std::fabs(g - c.g) <= variance &&
               std::fabs(b - c.b) <= variance && std::fabs(a - c.a) <= variance;
    }
};

inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::ORANGE{1.0f, 0.5f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::GRAY{0.65f, 0.65f, 0.65f, 1.0f};

}  // namespace engine
