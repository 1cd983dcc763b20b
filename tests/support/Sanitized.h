#pragma once

// QV_SANITIZED is 1 in a build under AddressSanitizer, ThreadSanitizer or
// MemorySanitizer: the system allocator stands in for the player's pools, the
// shadow memory reserves terabytes of address space, and every step runs
// several times slower. The build defines it for the tests when the code they
// test is sanitized and their own is not; gcc names the sanitizer in a macro,
// clang in a feature.
#if defined(QV_SANITIZED)
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QV_SANITIZED 1
#endif
#endif
#ifndef QV_SANITIZED
#define QV_SANITIZED 0
#endif

inline constexpr bool kSanitized = QV_SANITIZED != 0;

// QV_PLAYER_SANITIZED is 1 when the player that headless runs start is built
// with the sanitizers' runtime, which keeps freed memory aside for a while and
// runs slower, whether or not the test's own code is instrumented.
#ifndef QV_PLAYER_SANITIZED
#define QV_PLAYER_SANITIZED QV_SANITIZED
#endif

inline constexpr bool kPlayerSanitized = QV_PLAYER_SANITIZED != 0;

// The player as it ships, without the sanitizers' runtime, where the build has
// one: the plain configuration's player, or the guarded configuration's second
// build of it. Null under QV_SANITIZE=ALL.
#ifdef QV_PLAIN_PLAYER_PATH
inline constexpr const char* kPlainPlayerPath = QV_PLAIN_PLAYER_PATH;
#else
inline constexpr const char* kPlainPlayerPath = nullptr;
#endif
