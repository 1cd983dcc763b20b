/*
 * Checks QVSha1's PBKDF2 key derivation and HMAC against fixed expected outputs. Each produced
 * byte array is turned into lowercase hex and compared as a string, so a mismatch prints both
 * values and SCOPED_TRACE names the failing case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/QVSha1.h"

namespace {

// Gives two lowercase hex digits per byte, so 20 bytes become 40 characters.
std::string hex(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    // Room for two digits plus the terminator that snprintf writes.
    char digit[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(digit, sizeof digit, "%02x", bytes[i]);
        text += digit;
    }
    return text;
}

// Views the string's bytes, embedded nulls included; the length is always passed separately.
const std::uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

// Published PBKDF2-HMAC-SHA1 vectors: key lengths across digest blocks,
// passwords and salts across hash blocks.
TEST(Sha1, DerivesThePublishedPbkdf2Keys) {
    struct Case {
        std::string password;
        std::string salt;
        unsigned iterations;
        std::size_t size;
        const char* key;
    };
    // The last case builds strings with explicit lengths (9 and 5), so the embedded nulls stay in
    // the password and salt; a plain C string would stop at the first null.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        // Tags any failure with the expected key, so the failing row can be identified.
        SCOPED_TRACE(c.key);
        // The buffer is sized by the case, so the 25- and 16-byte keys check output lengths that
        // are not a whole 20-byte digest.
        std::vector<std::uint8_t> key(c.size);
        QVSha1::pbkdf2(c.password, bytesOf(c.salt), c.salt.size(), c.iterations, key.data(), key.size());
        EXPECT_EQ(hex(key.data(), key.size()), c.key);
    }
}

// Published HMAC-SHA1 vectors, with a key longer than a hash block and data
// that ends on each side of a block's length field.
TEST(Sha1, GivesThePublishedHmacCodes) {
    struct Case {
        std::string key;
        std::string data;
        const char* code;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both key and data go in with explicit lengths, so the 80-byte keys reach hmac whole and
        // exercise the longer-than-block path the case text names.
        const QVSha1::Digest code = QVSha1::hmac(bytesOf(c.key), c.key.size(), bytesOf(c.data), c.data.size());
        EXPECT_EQ(hex(code.data(), code.size()), c.code);
    }
}
