#include "base/QVRandom.h"

#include <atomic>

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

float QVRandom::unit() { return static_cast<float>(next()) / static_cast<float>(kMax); }
