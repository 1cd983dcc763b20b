#pragma once

namespace engine {

// Source and destination factors for glBlendFunc, as GL enum values.
struct BlendFunc {
    unsigned int src = 0;
    unsigned int dst = 0;

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;

    constexpr bool operator==(const BlendFunc& f) const { return src == f.src && dst == f.dst; }
    constexpr bool operator!=(const BlendFunc& f) const { return !(*this == f); }
};

// The GL values are written out so this header needs no GL include;
// BlendFunc.cpp checks them against the GL headers.
inline constexpr unsigned int kGlZero = 0;
inline constexpr unsigned int kGlOne = 1;
inline constexpr unsigned int kGlSrcAlpha = 0x0302;
inline constexpr unsigned int kGlOneMinusSrcAlpha = 0x0303;

// Opaque: the source replaces the destination.
inline constexpr BlendFunc BlendFunc::DISABLE{kGlOne, kGlZero};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kGlOne, kGlOneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kGlSrcAlpha, kGlOneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{kGlSrcAlpha, kGlOne};

}  // namespace engine
