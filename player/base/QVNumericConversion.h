#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

// Conversions of numbers that come from game data or curve arithmetic. A plain cast of a
// NaN, an infinity or an out-of-range value to an integer (or of a huge double to a float)
// is undefined behaviour; these are defined for every input.

// Double to float: out-of-range values become the matching infinity, NaN stays NaN.
inline float narrowToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Floating point to T: truncates towards zero and saturates at T's limits; NaN gives 0.
// A bool is true for every non-zero number (NaN included, as in C++).
template <typename T, typename F>
T saturatingCast(F value) {
    static_assert(std::is_floating_point_v<F>);
    if constexpr (std::is_same_v<T, bool>) {
        return value != F(0);
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (sizeof(T) < sizeof(F)) return narrowToFloat(value);
        else return static_cast<T>(value);
    } else {
        if (std::isnan(value)) return T(0);
        // The limits as F: the largest value of a 32-bit type is exactly representable in
        // double, and for float it rounds up to 2^31 or 2^32, which the >= test catches.
        constexpr F kLowest = static_cast<F>(std::numeric_limits<T>::lowest());
        constexpr F kMax = static_cast<F>(std::numeric_limits<T>::max());
        if (value <= kLowest) return std::numeric_limits<T>::lowest();
        if (value >= kMax) return std::numeric_limits<T>::max();
        return static_cast<T>(value);
    }
}

// An opacity of 0 to 1 as a byte: clamped to the range (NaN as 0), then scaled by 255 and
// truncated.
inline std::uint8_t opacityByte(float opacity) { return saturatingCast<std::uint8_t>(opacity * 255.0f); }
