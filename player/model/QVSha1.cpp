/*
 * Computes SHA-1, HMAC-SHA-1 and PBKDF2 on top of the cipher library's one-block compression.
 * Hasher gathers input into 64-byte blocks and compresses each full one, and adds the padding and
 * bit length in finish. PaddedKey holds two Hashers that have already absorbed the key's inner and
 * outer pads. Callers copy them, so the key is processed once and not once per message. hmac
 * copies the inner Hasher, feeds it the message and finishes through the outer one. pbkdf2 uses
 * whole Hashers only for the first iteration of each output block, and after that compresses the
 * saved pad states directly.
 */
#include "model/QVSha1.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace {

using State = std::array<std::uint32_t, 5>;
constexpr State kInitialState = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
// The SHA-1 block size, which is also the HMAC key block size and the capacity of Hasher's buffer.
constexpr std::size_t kBlockSize = 64;

// Writes the most significant byte first, so 0x01020304 becomes the bytes 01 02 03 04, which is
// how SHA-1 lays out its words and lengths.
void storeBigEndian(std::uint32_t value, std::uint8_t* bytes) {
    bytes[0] = std::uint8_t(value >> 24);
    bytes[1] = std::uint8_t(value >> 16);
    bytes[2] = std::uint8_t(value >> 8);
    bytes[3] = std::uint8_t(value);
}

// The cipher library's block function picks the processor's SHA instructions
// or its fastest vector code. It is the one part of the library's SHA-1 used
// here, which the library keeps but marks as deprecated.
void compress(State& state, const std::uint8_t* block) {
    // Only the five chaining words are loaded here and read back after the call, so the state
    // passes through the library's context for exactly one block.
    SHA_CTX context{};
    context.h0 = state[0], context.h1 = state[1], context.h2 = state[2], context.h3 = state[3], context.h4 = state[4];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    SHA1_Transform(&context, block);
#pragma GCC diagnostic pop
    state = {context.h0, context.h1, context.h2, context.h3, context.h4};
}

// A running hash over any number of bytes.
class Hasher {
public:
    // Every byte is counted first so that finish knows the message length. A partly filled buffer
    // is topped up first and compressed once it is full; if the input runs out before that, the
    // method returns with bytes still pending. Whole blocks are then compressed straight from the
    // caller's data, and a tail shorter than 64 bytes is kept. Example: with 60 pending and 10
    // added, 4 complete the block and 6 stay pending.
    void add(const std::uint8_t* data, std::size_t size) {
        hashed_ += size;
        if (pending_ > 0) {
            const std::size_t taken = std::min(size, kBlockSize - pending_);
            std::memcpy(buffer_ + pending_, data, taken);
            pending_ += taken, data += taken, size -= taken;
            if (pending_ < kBlockSize) return;
            compress(state_, buffer_);
            pending_ = 0;
        }
        for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize) compress(state_, data);
        std::memcpy(buffer_, data, size);
        pending_ = size;
    }

    // The bit count is taken before padding because add also counts the padding bytes in hashed_.
    // Padding is 0x80, then zeros up to byte 56 of a block, then the length. Example: after 3
    // bytes, pending is 4 once 0x80 is added, so (64+56-4)%64 = 52 zeros bring it to 56, and the 8
    // length bytes fill the block.
    QVSha1::Digest finish() {
        const std::uint64_t bits = hashed_ * 8;
        const std::uint8_t one = 0x80;
        add(&one, 1);
        const std::uint8_t zeros[kBlockSize] = {};
        add(zeros, (kBlockSize + 56 - pending_) % kBlockSize);
        std::uint8_t length[8];
        for (int i = 0; i < 8; ++i) length[i] = std::uint8_t(bits >> (56 - 8 * i));
        add(length, 8);
        QVSha1::Digest digest;
        for (int i = 0; i < 5; ++i) storeBigEndian(state_[i], digest.data() + 4 * i);
        return digest;
    }

    // pbkdf2 reads this to start from a pad's chaining state; it describes the whole input only
    // when nothing is pending, as after PaddedKey's one-block pads.
    const State& state() const { return state_; }

private:
    State state_ = kInitialState;
    std::uint64_t hashed_ = 0;
    std::uint8_t buffer_[kBlockSize] = {};
    std::size_t pending_ = 0;
};

// The HMAC key's inner and outer pads, each hashed once for every message.
struct PaddedKey {
    Hasher inner;
    Hasher outer;

    // A key longer than a block is first hashed to 20 bytes, and any shorter key is zero-filled to
    // 64. Each pad is exactly one block, so both Hashers have compressed it and hold nothing
    // pending.
    PaddedKey(const std::uint8_t* key, std::size_t keySize) {
        std::uint8_t block[kBlockSize] = {};
        if (keySize > kBlockSize) {
            Hasher hasher;
            hasher.add(key, keySize);
            const QVSha1::Digest digest = hasher.finish();
            std::memcpy(block, digest.data(), digest.size());
        } else {
            std::memcpy(block, key, keySize);
        }
        std::uint8_t pad[kBlockSize];
        for (std::size_t i = 0; i < kBlockSize; ++i) pad[i] = block[i] ^ 0x36;
        inner.add(pad, kBlockSize);
        for (std::size_t i = 0; i < kBlockSize; ++i) pad[i] = block[i] ^ 0x5c;
        outer.add(pad, kBlockSize);
    }

    // The inner Hasher is taken by value and the outer one is copied, so the same PaddedKey serves
    // any number of messages.
    QVSha1::Digest finish(Hasher innerHash) const {
        const QVSha1::Digest innerDigest = innerHash.finish();
        Hasher outerHash = outer;
        outerHash.add(innerDigest.data(), innerDigest.size());
        return outerHash.finish();
    }
};

}  // namespace

QVSha1::Digest QVSha1::hmac(const std::uint8_t* key, std::size_t keySize, const std::uint8_t* data, std::size_t size) {
    const PaddedKey padded(key, keySize);
    Hasher inner = padded.inner;
    inner.add(data, size);
    return padded.finish(inner);
}

// After the first, every iteration hashes one 20-byte digest after a padded
// key: a single block whose padding never changes, compressed directly.
void QVSha1::pbkdf2(const std::string& password, const std::uint8_t* salt, std::size_t saltSize, unsigned iterations,
                    std::uint8_t* out, std::size_t outSize) {
    const PaddedKey padded(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    // block is the fixed second block of a hash whose first block is a pad. It holds 20 digest
    // bytes, then 0x80 at byte 20, then zeros, and ends with the length (64+20)*8 = 672 bits in
    // its last four bytes.
    std::uint8_t block[kBlockSize] = {};
    block[20] = 0x80;
    storeBigEndian((kBlockSize + 20) * 8, block + 60);
    // Each pass produces one 20-byte output block, numbered from 1, and the last one is cut to
    // what remains. Example: 32 bytes take all of block 1 and 12 bytes of block 2.
    for (std::uint32_t blockNumber = 1; outSize > 0; ++blockNumber) {
        Hasher first = padded.inner;
        first.add(salt, saltSize);
        std::uint8_t number[4];
        storeBigEndian(blockNumber, number);
        first.add(number, 4);
        Digest u = padded.finish(first);
        Digest sum = u;
        // Each later iteration writes u into block and compresses it from the inner pad state. The
        // result becomes the digest bytes for the compression from the outer pad state, which
        // gives the same value as hmac on u.
        for (unsigned i = 1; i < iterations; ++i) {
            std::memcpy(block, u.data(), u.size());
            State inner = padded.inner.state();
            compress(inner, block);
            for (int j = 0; j < 5; ++j) storeBigEndian(inner[j], block + 4 * j);
            State outer = padded.outer.state();
            compress(outer, block);
            for (int j = 0; j < 5; ++j) storeBigEndian(outer[j], u.data() + 4 * j);
            for (std::size_t j = 0; j < sum.size(); ++j) sum[j] ^= u[j];
        }
        const std::size_t taken = std::min(outSize, sum.size());
        std::memcpy(out, sum.data(), taken);
        out += taken, outSize -= taken;
    }
}
