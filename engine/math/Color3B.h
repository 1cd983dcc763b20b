/*
 * Declares an opaque byte colour with named constants and equality. The conversions from Color4B
 * and Color4F are only declared here, behind forward declarations, because Color4B.h includes this
 * header.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

// An opaque colour, one byte per channel.
struct Color3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r, uint8_t g, uint8_t b) : r(r), g(g), b(b) {}
    // Drops the alpha.
    explicit Color3B(const Color4B& color);
    // Rounds each channel to the nearest byte, clamped to 0..1 first.
    explicit Color3B(const Color4F& color);

    static const Color3B WHITE;
    static const Color3B YELLOW;
    static const Color3B BLUE;
    static const Color3B GREEN;
    static const Color3B RED;
    static const Color3B MAGENTA;
    static const Color3B BLACK;
    static const Color3B ORANGE;
    static const Color3B GRAY;

    constexpr bool operator==(const Color3B& c) const { return r == c.r && g == c.g && b == c.b; }
    constexpr bool operator!=(const Color3B& c) const { return !(*this == c); }
    bool equals(const Color3B& c) const { return *this == c; }
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
// ORANGE's green is 127, while Color4F::ORANGE's 0.5 converts through channelToByte to 128, so the
// two orange constants differ after conversion.
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
// GRAY does agree: 0.65 * 255 + 0.5 = 166.25 truncates to 166, so Color4F::GRAY converts to this
// value.
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

}  // namespace engine
