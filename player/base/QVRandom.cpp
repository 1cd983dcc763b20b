/*
 * Keeps one atomic state, stepped by a linear congruential rule, and returns bits 16 to 30 of each
 * new state; from the unseeded state 1, the first draw is 41.
 */
#include "base/QVRandom.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "base/debugLog.h"

namespace {
// Unseeded, the sequence starts as if seeded with 1.
std::atomic<std::uint32_t> state{1};

std::uint32_t step(std::uint32_t s) { return s * 214013u + 2531011u; }
}  // namespace

void QVRandom::seed(std::uint32_t seed) { state.store(seed, std::memory_order_relaxed); }

int QVRandom::next() {
    std::uint32_t current = state.load(std::memory_order_relaxed);
    std::uint32_t following = step(current);
    // A draw from another thread between load and store takes the next step instead.
    while (!state.compare_exchange_weak(current, following, std::memory_order_relaxed))
        following = step(current);
    return static_cast<int>((following >> 16) & 0x7FFFu);
}

// Divides by kMax, so a draw of 32767 gives exactly 1.
float QVRandom::unit() { return static_cast<float>(next()) / static_cast<float>(kMax); }

std::uint32_t QVRandom::launchSeed(std::time_t now) {
    const auto time = static_cast<std::uint32_t>(now);
    const char* text = std::getenv("QV_RANDOM_SEED");
    if (!text) return time;
    const std::string_view value(text);
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // Only a whole string of digits that fits in 32 bits is taken: "12abc" or a value past
    // 4294967295 is logged, and the time is used.
    if (error == std::errc() && end == value.data() + value.size()) return seed;
    debugLog("QV_RANDOM_SEED - not a seed from 0 to 4294967295: %s", text);
    return time;
}
