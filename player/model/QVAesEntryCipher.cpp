/*
 * Turns a password and an entry's salt into encryption and authentication keys and a verifier,
 * checks the encrypted bytes against the first ten bytes of an HMAC, and decrypts in counter mode
 * built on ECB AES. QVAesKeyCache sits in front of derivation: one thread derives an entry's keys
 * while the other threads wait on a condition variable.
 */
#include "model/QVAesEntryCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "model/QVSha1.h"

namespace {

constexpr unsigned kKeyIterations = 1000;
// Counter blocks encrypted at once into key stream.
constexpr std::size_t kStreamBlocks = 256;
constexpr std::size_t kAesBlockSize = 16;

// The key size picks the AES variant. Any other size gives null, which decrypt turns into false.
const EVP_CIPHER* blockCipherFor(std::size_t keySize) {
    switch (keySize) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
    }
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

QVAesEntryKeys QVAesEntryCipher::deriveKeys(const std::string& password, const std::uint8_t* salt, std::size_t keySize) {
    // For a 32-byte key, 66 bytes are derived: bytes 0–31 are the encryption key, 32–63 the
    // authentication key and 64–65 the verifier.
    std::vector<std::uint8_t> derived(2 * keySize + kVerifierSize);
    QVSha1::pbkdf2(password, salt, saltSize(keySize), kKeyIterations, derived.data(), derived.size());
    QVAesEntryKeys keys;
    keys.encryption.assign(derived.begin(), derived.begin() + std::ptrdiff_t(keySize));
    keys.authentication.assign(derived.begin() + std::ptrdiff_t(keySize), derived.begin() + std::ptrdiff_t(2 * keySize));
    std::copy(derived.end() - kVerifierSize, derived.end(), keys.verifier);
    OPENSSL_cleanse(derived.data(), derived.size());
    return keys;
}

bool QVAesEntryCipher::authenticates(const QVAesEntryKeys& keys, const std::uint8_t* encrypted, std::size_t size,
                                     const std::uint8_t* code) {
    const QVSha1::Digest digest = QVSha1::hmac(keys.authentication.data(), keys.authentication.size(), encrypted, size);
    // Only the first ten bytes of the digest are compared, in time that does not depend on where
    // they differ.
    return CRYPTO_memcmp(digest.data(), code, kAuthenticationCodeSize) == 0;
}

// Counter mode with a little-endian block counter starting at one.
bool QVAesEntryCipher::decrypt(const QVAesEntryKeys& keys, std::uint8_t* data, std::size_t size) {
    const EVP_CIPHER* cipher = blockCipherFor(keys.encryption.size());
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!cipher || !context || EVP_EncryptInit_ex(context.get(), cipher, nullptr, keys.encryption.data(), nullptr) != 1)
        return false;
    // Without padding, each full block given is encrypted at once, so the update yields exactly as
    // many bytes as the counters.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::uint8_t counters[kStreamBlocks * kAesBlockSize];
    std::uint8_t stream[kStreamBlocks * kAesBlockSize];
    std::uint64_t counter = 1;
    for (std::size_t done = 0; done < size;) {
        const std::size_t chunk = std::min(size - done, sizeof stream);
        const std::size_t blocks = (chunk + kAesBlockSize - 1) / kAesBlockSize;
        std::fill(counters, counters + blocks * kAesBlockSize, 0);
        for (std::size_t b = 0; b < blocks; ++b, ++counter)
            for (std::size_t i = 0; i < 8; ++i) counters[b * kAesBlockSize + i] = std::uint8_t(counter >> (8 * i));
        int produced = 0;
        if (EVP_EncryptUpdate(context.get(), stream, &produced, counters, int(blocks * kAesBlockSize)) != 1 ||
            produced != int(blocks * kAesBlockSize))
            return false;
        // A short last chunk uses only the leading stream bytes: 20 bytes take two blocks and 20
        // of their 32 stream bytes.
        for (std::size_t i = 0; i < chunk; ++i) data[done + i] ^= stream[i];
        done += chunk;
    }
    return true;
}

QVAesEntryKeys QVAesKeyCache::keysFor(std::uint64_t entryIndex, const std::uint8_t* salt, std::size_t keySize,
                                      const std::string& password) {
    const std::size_t saltSize = QVAesEntryCipher::saltSize(keySize);
    std::unique_lock lock(mutex_);
    while (true) {
        if (const Kept* kept = find(entryIndex, salt, saltSize, password)) return kept->keys;
        // Waiting is keyed by entry alone. A request with another salt or password for an entry
        // being derived also waits, then checks again.
        if (!deriving_.count(entryIndex)) break;
        derived_.wait(lock);
    }
    deriving_.insert(entryIndex);
    // The count is taken before deriving, so a derivation that throws is counted too.
    ++derivations_;
    // Derived unlocked, so that workers derive different entries' keys at once.
    lock.unlock();
    QVAesEntryKeys keys;
    try {
        keys = QVAesEntryCipher::deriveKeys(password, salt, keySize);
    } catch (...) {
        lock.lock();
        deriving_.erase(entryIndex);
        derived_.notify_all();
        throw;
    }
    lock.lock();
    deriving_.erase(entryIndex);
    // Past capacity the keys are returned without being kept, so a later request derives them
    // again.
    if (kept_.size() < kCapacity)
        kept_.emplace(entryIndex, Kept{std::vector<std::uint8_t>(salt, salt + saltSize), password, keys});
    derived_.notify_all();
    return keys;
}

const QVAesKeyCache::Kept* QVAesKeyCache::find(std::uint64_t entryIndex, const std::uint8_t* salt,
                                               std::size_t saltSize, const std::string& password) const {
    // One entry may hold several kept key sets, one for each salt and password seen.
    auto [begin, end] = kept_.equal_range(entryIndex);
    for (auto it = begin; it != end; ++it) {
        const Kept& kept = it->second;
        if (kept.password == password && kept.salt.size() == saltSize && std::equal(kept.salt.begin(), kept.salt.end(), salt))
            return &kept;
    }
    return nullptr;
}

std::size_t QVAesKeyCache::derivations() const {
    std::lock_guard lock(mutex_);
    return derivations_;
}
