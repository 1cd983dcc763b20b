#pragma once

#include <cstdint>
#include <ctime>

// The player's one pseudo-random generator, the classic linear congruential
// sequence with results from 0 to 32767. Every random draw of the player comes
// from here; it is seeded once at launch with launchSeed.
class QVRandom {
public:
    static constexpr int kMax = 32767;

    static void seed(std::uint32_t seed);
    // The time in seconds, unless QV_RANDOM_SEED names a seed: a headless run
    // then draws, and builds its noise, alike every time, so what it checks
    // between frames does not depend on the second it started in.
    static std::uint32_t launchSeed(std::time_t now);

    // Next number from 0 to kMax.
    static int next();

    // next() / kMax, from 0 to 1 inclusive.
    static float unit();
};
