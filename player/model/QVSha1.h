#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-1 as the archive's AES entries use it: HMAC for their authentication
// code and PBKDF2 for their keys. Deriving an entry's keys takes thousands of
// block compressions: each iteration compresses its one block directly,
// without the hash contexts a general PBKDF2 copies and clears every time.
class QVSha1 {
public:
    using Digest = std::array<std::uint8_t, 20>;

    static Digest hmac(const std::uint8_t* key, std::size_t keySize, const std::uint8_t* data, std::size_t size);
    static void pbkdf2(const std::string& password, const std::uint8_t* salt, std::size_t saltSize,
                       unsigned iterations, std::uint8_t* out, std::size_t outSize);
};
