#pragma once

#include <cstdint>

namespace engine {

// The engine's own random numbers (particle variances and the like): one
// process-wide generator that tests seed to get the same numbers every run.
class Random {
public:
    static void seed(std::uint32_t value);
    // Uniform in [-1, 1].
    static float minusOneToOne();
    // Uniform in [0, 1).
    static float zeroToOne();
};

}  // namespace engine
