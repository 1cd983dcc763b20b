#pragma once

#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The keys of one AES-encrypted archive entry: derived from the password and
// the entry's salt, then kept so that an entry opened twice derives once.
struct QVAesEntryKeys {
    std::vector<std::uint8_t> encryption;
    std::vector<std::uint8_t> authentication;
    std::uint8_t verifier[2] = {};
};

// An AES entry's stored bytes are its salt, a two-byte password verifier, the
// encrypted data and a ten-byte authentication code of the encrypted data.
class QVAesEntryCipher {
public:
    static constexpr std::size_t kVerifierSize = 2;
    static constexpr std::size_t kAuthenticationCodeSize = 10;

    // Key sizes of 16, 24 or 32 bytes take salts of half that.
    static std::size_t saltSize(std::size_t keySize) { return keySize / 2; }
    static QVAesEntryKeys deriveKeys(const std::string& password, const std::uint8_t* salt, std::size_t keySize);

    // Whether the code ending the stored bytes is that of the encrypted data.
    static bool authenticates(const QVAesEntryKeys& keys, const std::uint8_t* encrypted, std::size_t size,
                              const std::uint8_t* code);
    // Decrypts in place; false when the cipher library fails.
    static bool decrypt(const QVAesEntryKeys& keys, std::uint8_t* data, std::size_t size);
};

// Derived keys by entry, shared by the reader and its prefetching workers.
// An entry's keys are derived by one thread while the others wait for them.
// Bounded: past its capacity, keys are derived and not kept.
class QVAesKeyCache {
public:
    static constexpr std::size_t kCapacity = 4096;

    // The entry's keys for this salt and password, derived when not kept yet.
    QVAesEntryKeys keysFor(std::uint64_t entryIndex, const std::uint8_t* salt, std::size_t keySize,
                           const std::string& password);
    // How many times keys were derived: each entry's keys should be derived once.
    std::size_t derivations() const;

private:
    struct Kept {
        std::vector<std::uint8_t> salt;
        std::string password;
        QVAesEntryKeys keys;
    };
    const Kept* find(std::uint64_t entryIndex, const std::uint8_t* salt, std::size_t saltSize,
                     const std::string& password) const;

    mutable std::mutex mutex_;
    std::condition_variable derived_;
    std::unordered_multimap<std::uint64_t, Kept> kept_;
    std::unordered_set<std::uint64_t> deriving_;
    std::size_t derivations_ = 0;
};
