/*
 * Keeps the archive password as scrambled text and turns it back. Each byte is XORed with `kTable`
 * at its position modulo eight, and the result is written as base64. The build's password is
 * scrambled at compile time through the `constexpr` `scrambleInto`. `scramble` applies the same
 * step at run time, and `unscramble` reverses it.
 */
#include "model/QVArchivePassword.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "QVBuildSecrets.h"

namespace {

constexpr std::array<std::uint8_t, 8> kTable = {0x3C, 0xA7, 0x51, 0xE2, 0x96, 0x0D, 0x7B, 0xC8};
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each 3 bytes become 4 characters, rounded up: 5 bytes give 8.
constexpr std::size_t encodedLength(std::size_t byteCount) { return (byteCount + 2) / 3 * 4; }

// Writes the scrambled text of `password` to `out` (encodedLength bytes).
constexpr void scrambleInto(std::string_view password, char* out) {
    // Position 8 uses the same table byte as position 0.
    auto byteAt = [&](std::size_t i) -> std::uint32_t {
        return static_cast<std::uint8_t>(static_cast<std::uint8_t>(password[i]) ^ kTable[i % kTable.size()]);
    };
    std::size_t o = 0;
    for (std::size_t i = 0; i < password.size(); i += 3) {
        std::size_t left = password.size() - i;
        std::uint32_t group = byteAt(i) << 16;
        if (left > 1) group |= byteAt(i + 1) << 8;
        if (left > 2) group |= byteAt(i + 2);
        out[o++] = kAlphabet[(group >> 18) & 0x3F];
        out[o++] = kAlphabet[(group >> 12) & 0x3F];
        // A short final group is padded with '=': 5 bytes end with a group of 2, giving one '='.
        out[o++] = left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out[o++] = left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
}

// Scrambled at compile time, so the plain password never reaches the binary.
constexpr auto kScrambledBuildPassword = [] {
    constexpr std::string_view password = qv::build::kArchivePassword;
    std::array<char, encodedLength(password.size())> text{};
    scrambleInto(password, text.data());
    return text;
}();

int sextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string QVArchivePassword::scrambled() {
    return std::string(kScrambledBuildPassword.data(), kScrambledBuildPassword.size());
}

std::string QVArchivePassword::scramble(std::string_view password) {
    std::string text(encodedLength(password.size()), '\0');
    scrambleInto(password, text.data());
    return text;
}

std::string QVArchivePassword::unscramble(std::string_view scrambledText) {
    // Base64 text always comes in groups of 4 characters.
    if (scrambledText.size() % 4 != 0) return {};
    std::size_t padding = 0;
    // Only up to two trailing '=' characters are stripped.
    while (padding < 2 && padding < scrambledText.size() && scrambledText[scrambledText.size() - 1 - padding] == '=')
        ++padding;

    std::string password;
    password.reserve(scrambledText.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < scrambledText.size() - padding; ++i) {
        int sextet = sextetOf(scrambledText[i]);
        // Any character outside the alphabet, including a '=' before the end, fails the whole
        // text.
        if (sextet < 0) return {};
        group = (group << 6) | static_cast<std::uint32_t>(sextet);
        bits += 6;
        if (bits < 8) continue;
        bits -= 8;
        auto byte = static_cast<std::uint8_t>((group >> bits) & 0xFF);
        // The output position picks the table byte, matching `scrambleInto`'s `i`.
        password.push_back(static_cast<char>(byte ^ kTable[password.size() % kTable.size()]));
    }
    return password;
}
