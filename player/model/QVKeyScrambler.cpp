/*
 * Builds a 64-byte key from a user id and the build's hex table, and scrambles or unscrambles text
 * with it. Scrambling adds key byte i mod 64 to each byte and unscrambling subtracts it, modulo
 * 256, so one undoes the other for the same user id.
 */
#include "model/QVKeyScrambler.h"

#include "QVBuildSecrets.h"

namespace {

constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Any other character gives -1, which isHexTable treats as a failure.
    return -1;
}

constexpr bool isHexTable(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (hexValue(text[i]) < 0) return false;
    return true;
}

// A wrong setting fails the build, not the player at run time.
static_assert(sizeof(qv::build::kKeysTableHex) == QVKeyScrambler::kKeySize * 2 + 1,
              "QV_KEYS_TABLE must be 128 hex digits");
static_assert(isHexTable(qv::build::kKeysTableHex, QVKeyScrambler::kKeySize * 2),
              "QV_KEYS_TABLE must be 128 hex digits");

// Two digits a byte, high digit first: "3F" gives 3*16+15 = 63. The asserts above make every digit
// valid.
QVKeyScrambler::Key secretTable() {
    QVKeyScrambler::Key table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(hexValue(qv::build::kKeysTableHex[2 * i]) * 16 +
                                             hexValue(qv::build::kKeysTableHex[2 * i + 1]));
    return table;
}

}  // namespace

QVKeyScrambler::Key QVKeyScrambler::buildKey(std::string_view userId) {
    // The user id is folded into a 32-bit seed (FNV-1a), which drives a
    // linear congruential stream mixed with the secret table and the id's bytes.
    std::uint32_t state = 2166136261u;
    for (char c : userId) state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;

    const Key table = secretTable();
    Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        state = state * 214013u + 2531011u;
        // Id bytes repeat: with a 5-byte id, key byte 7 takes its byte 2; an empty id adds
        // nothing.
        std::uint8_t idByte = userId.empty() ? 0 : static_cast<std::uint8_t>(userId[i % userId.size()]);
        // The cast keeps bits 16 to 23 of the state.
        key[i] = static_cast<std::uint8_t>(table[i] ^ (state >> 16) ^ idByte);
    }
    return key;
}

std::string QVKeyScrambler::scramble(std::string_view plain, std::string_view userId) {
    const Key key = buildKey(userId);
    std::string out(plain);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<std::uint8_t>(out[i]) + key[i % kKeySize]);
    return out;
}

std::string QVKeyScrambler::unscramble(std::string_view scrambled, std::string_view userId) {
    const Key key = buildKey(userId);
    std::string out(scrambled);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<std::uint8_t>(out[i]) - key[i % kKeySize]);
    return out;
}
