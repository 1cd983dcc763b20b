/*
 * Declares a byte colour with alpha, its named constants and equality, plus mixed equality with
 * Color3B that treats the opaque colour as alpha 255. The Color4F constructor is only declared
 * here, because Color4F.h includes this header.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color3B.h"

namespace engine {

struct Color4F;

// A colour with alpha, one byte per channel.
struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    // Alpha defaults to 0, so a default Color4B is fully transparent black, unlike the named
    // constants.
    uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    // The default alpha of 255 makes the result opaque, which is the form the mixed comparisons
    // below rely on.
    constexpr explicit Color4B(const Color3B& color, uint8_t a = 255)
        : r(color.r), g(color.g), b(color.b), a(a) {}
    // Rounds each channel to the nearest byte, clamped to 0..1 first.
    explicit Color4B(const Color4F& color);

    static const Color4B WHITE;
    static const Color4B YELLOW;
    static const Color4B BLUE;
    static const Color4B GREEN;
    static const Color4B RED;
    static const Color4B MAGENTA;
    static const Color4B BLACK;
    static const Color4B ORANGE;
    static const Color4B GRAY;

    constexpr bool operator==(const Color4B& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    constexpr bool operator!=(const Color4B& c) const { return !(*this == c); }
    bool equals(const Color4B& c) const { return *this == c; }
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::ORANGE{255, 127, 0, 255};
inline constexpr Color4B Color4B::GRAY{166, 166, 166, 255};

// An opaque colour and one with alpha 255 compare equal.
inline constexpr bool operator==(const Color3B& c3, const Color4B& c4) { return Color4B(c3) == c4; }
// Example: Color3B::RED equals Color4B{255, 0, 0, 255} but not Color4B{255, 0, 0, 128}.
inline constexpr bool operator==(const Color4B& c4, const Color3B& c3) { return c4 == Color4B(c3); }

}  // namespace engine
