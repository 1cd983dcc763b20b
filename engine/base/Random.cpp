/*
 * Draws floats from one Mersenne Twister shared by the process, built the first time it is used.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& generator() {
    // Seeded from std::random_device, so runs differ unless seed is called.
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

}  // namespace

void Random::seed(std::uint32_t value) { generator().seed(value); }

float Random::minusOneToOne() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(generator()); }

float Random::zeroToOne() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator()); }

}  // namespace engine
