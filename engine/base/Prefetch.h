#pragma once

#include <cstdint>

namespace engine {

// Starts loading the cache line that holds the address, which may lie outside
// any object: nothing is read and nothing faults. An asm statement rather than
// __builtin_prefetch, because GCC takes a function that only prefetches for
// one without effects and drops the calls to it.
inline void prefetch(std::uintptr_t address) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(reinterpret_cast<const void*>(address));
#endif
}

inline void prefetch(const void* address) { prefetch(reinterpret_cast<std::uintptr_t>(address)); }

}  // namespace engine
