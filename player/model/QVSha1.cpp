#include "model/QVSha1.h"

#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

using State = std::array<std::uint32_t, 5>;
constexpr State kInitialState = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
constexpr std::size_t kBlockSize = 64;

std::uint32_t rotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

std::uint32_t loadBigEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

void storeBigEndian(std::uint32_t value, std::uint8_t* bytes) {
    bytes[0] = std::uint8_t(value >> 24);
    bytes[1] = std::uint8_t(value >> 16);
    bytes[2] = std::uint8_t(value >> 8);
    bytes[3] = std::uint8_t(value);
}

void compressPlain(State& state, const std::uint8_t* block) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = loadBigEndian(block + 4 * t);
    for (int t = 16; t < 80; ++t) w[t] = rotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d), k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d, k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d, k = 0xCA62C1D6u;
        }
        const std::uint32_t next = rotateLeft(a, 5) + f + e + k + w[t];
        e = d, d = c, c = rotateLeft(b, 30), b = a, a = next;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d, state[4] += e;
}

template <int Function>
__attribute__((target("sha,ssse3,sse4.1"))) __m128i fourRounds(__m128i abcd, __m128i words) {
    return _mm_sha1rnds4_epu32(abcd, words, Function);
}

// Twenty groups of four rounds; the four message registers hold the last
// sixteen schedule words, the oldest group at the index about to be replaced.
__attribute__((target("sha,ssse3,sse4.1"))) void compressWithShaInstructions(State& state, const std::uint8_t* block) {
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    const __m128i abcdStart = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data())), 0x1B);
    const __m128i eStart = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
    __m128i abcd = abcdStart;
    __m128i previous = abcdStart;
#pragma GCC unroll 20
    for (int group = 0; group < 20; ++group) {
        __m128i& words = w[group % 4];
        if (group >= 4)
            words = _mm_sha1msg2_epu32(
                _mm_xor_si128(_mm_sha1msg1_epu32(words, w[(group + 1) % 4]), w[(group + 2) % 4]), w[(group + 3) % 4]);
        const __m128i withE = group == 0 ? _mm_add_epi32(eStart, words) : _mm_sha1nexte_epu32(previous, words);
        previous = abcd;
        switch (group / 5) {
        case 0: abcd = fourRounds<0>(abcd, withE); break;
        case 1: abcd = fourRounds<1>(abcd, withE); break;
        case 2: abcd = fourRounds<2>(abcd, withE); break;
        default: abcd = fourRounds<3>(abcd, withE); break;
        }
    }
    const __m128i e = _mm_sha1nexte_epu32(previous, eStart);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()), _mm_shuffle_epi32(_mm_add_epi32(abcd, abcdStart), 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}

bool processorHasShaInstructions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    const bool ssse3 = ecx & (1u << 9), sse41 = ecx & (1u << 19);
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    return ssse3 && sse41 && (ebx & (1u << 29));
}

std::atomic<bool> useInstructions{processorHasShaInstructions()};

using Compress = void (*)(State&, const std::uint8_t*);
Compress compressor() { return useInstructions.load(std::memory_order_relaxed) ? compressWithShaInstructions : compressPlain; }

// A running hash over any number of bytes.
class Hasher {
public:
    explicit Hasher(const State& state = kInitialState, std::uint64_t hashed = 0)
        : state_(state), hashed_(hashed), compress_(compressor()) {}

    void add(const std::uint8_t* data, std::size_t size) {
        hashed_ += size;
        if (pending_ > 0) {
            const std::size_t taken = std::min(size, kBlockSize - pending_);
            std::memcpy(buffer_ + pending_, data, taken);
            pending_ += taken, data += taken, size -= taken;
            if (pending_ < kBlockSize) return;
            compress_(state_, buffer_);
            pending_ = 0;
        }
        for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize) compress_(state_, data);
        std::memcpy(buffer_, data, size);
        pending_ = size;
    }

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

    const State& state() const { return state_; }

private:
    State state_;
    std::uint64_t hashed_;
    Compress compress_;
    std::uint8_t buffer_[kBlockSize] = {};
    std::size_t pending_ = 0;
};

// The HMAC key's inner and outer pads, each hashed once for every message.
struct PaddedKey {
    Hasher inner;
    Hasher outer;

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
    const Compress compress = compressor();
    std::uint8_t block[kBlockSize] = {};
    block[20] = 0x80;
    storeBigEndian((kBlockSize + 20) * 8, block + 60);
    for (std::uint32_t blockNumber = 1; outSize > 0; ++blockNumber) {
        Hasher first = padded.inner;
        first.add(salt, saltSize);
        std::uint8_t number[4];
        storeBigEndian(blockNumber, number);
        first.add(number, 4);
        Digest u = padded.finish(first);
        Digest sum = u;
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

bool QVSha1::hasShaInstructions() { return processorHasShaInstructions(); }

void QVSha1::useShaInstructions(bool use) { useInstructions = use && processorHasShaInstructions(); }
