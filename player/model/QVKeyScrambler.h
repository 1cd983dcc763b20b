#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The scrambling of "Keys.pack": a 64-byte key built from the game's "User ID"
// and the build's secret table, applied byte by byte and repeating every 64
// bytes. The player unscrambles with it and the game-data tools scramble with it.
class QVKeyScrambler {
public:
    static constexpr std::size_t kKeySize = 64;
    using Key = std::array<std::uint8_t, kKeySize>;

    static Key buildKey(std::string_view userId);

    static std::string scramble(std::string_view plain, std::string_view userId);
    static std::string unscramble(std::string_view scrambled, std::string_view userId);
};
