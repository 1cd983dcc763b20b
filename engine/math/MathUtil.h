#pragma once

#include <algorithm>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

// Below this squared length a vector has no usable direction; normalising it
// leaves it as it is rather than producing infinities.
inline constexpr float kMinLengthSquared = 1e-24f;

inline constexpr float degreesToRadians(float degrees) { return degrees * (kPi / 180.0f); }
inline constexpr float radiansToDegrees(float radians) { return radians * (180.0f / kPi); }

inline float clampf(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

}  // namespace engine
