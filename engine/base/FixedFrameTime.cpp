/*
 * Reads the fixed frame time from the environment, falling back to 0 on any text that is not a
 * positive, finite number.
 */
#include "engine/base/FixedFrameTime.h"

#include <cmath>
#include <cstdlib>

namespace engine {

float fixedFrameTimeSetting() {
    const char* text = std::getenv("QV_FIXED_FRAME_TIME");
    if (!text) return 0.0f;
    char* end = nullptr;
    const float seconds = std::strtof(text, &end);
    // Each of these is rejected: empty text, trailing characters as in "0.5s", inf, nan, 0 and
    // negative numbers.
    if (end == text || *end != '\0' || !std::isfinite(seconds) || seconds <= 0.0f) return 0.0f;
    return seconds;
}

}  // namespace engine
