#pragma once

#include <cstdint>

// The player's one pseudo-random generator, the classic linear congruential
// sequence with results from 0 to 32767. Every random draw of the player comes
// from here; it is seeded once at launch with the time.
class QVRandom {
public:
    static constexpr int kMax = 32767;

    static void seed(std::uint32_t seed);

    // Next number from 0 to kMax.
    static int next();

    // next() / kMax, from 0 to 1 inclusive.
    static float unit();
};
