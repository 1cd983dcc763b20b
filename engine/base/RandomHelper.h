#pragma once

#include <random>

namespace engine {

// The engine's random numbers: one generator for the whole process, which
// tests seed to make effects repeatable.
class RandomHelper {
public:
    static std::mt19937& getEngine();

    // Uniform in [min, max); min when the range is empty.
    static float random_real(float min, float max) {
        if (!(max > min)) return min;
        return std::uniform_real_distribution<float>(min, max)(getEngine());
    }
    // Uniform in [min, max]; min when the range is empty.
    static int random_int(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max)(getEngine());
    }
};

}  // namespace engine
