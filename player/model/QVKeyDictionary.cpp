#include "model/QVKeyDictionary.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/debugLog.h"
#include "model/QVKeyScrambler.h"

namespace {

QVKeyTable& namesToIds() {
    static QVKeyTable map;
    return map;
}

// An open-addressing index over the installed table's names. Reading a record
// looks a name up for every value of every attribute of every model, the
// loader's most frequent operation: here a look-up hashes the name once and
// mostly compares a single slot, with no bucket list to walk.
class KeyIndex {
public:
    // The names are views of the table's own keys, so the table must stay as
    // it is until the next rebuild.
    void rebuild(const QVKeyTable& table) {
        std::size_t capacity = 16;
        while (capacity < table.size() * 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (const auto& [name, id] : table) {
            const std::uint64_t hash = hashOf(name);
            std::size_t at = hash & mask_;
            while (slots_[at].used) at = (at + 1) & mask_;
            Slot& slot = slots_[at];
            slot.used = true;
            slot.id = id;
            slot.hash = hash;
            slot.name = name;
            std::memcpy(slot.head, name.data(), std::min(name.size(), sizeof slot.head));
        }
    }

    const std::uint32_t* find(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        const std::uint64_t hash = hashOf(name);
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (!slot.used) return nullptr;
            if (slot.hash == hash && slot.holds(name)) return &slot.id;
        }
    }

private:
    struct Slot {
        bool used = false;
        std::uint32_t id = 0;
        std::uint64_t hash = 0;
        std::string_view name;
        // The name's first bytes, in the slot itself: most names fit, and are
        // compared without a visit to the table's node that holds them.
        char head[16] = {};

        bool holds(std::string_view other) const {
            if (other.size() != name.size()) return false;
            if (other.size() > sizeof head) return other == name;
            return sameName(std::string_view(head, name.size()), other);
        }
    };

    // Eight bytes a step: a byte-at-a-time hash was the loader's largest
    // single cost, since every value read hashes its key's name. The last
    // step reads the name's final eight (or four) bytes again, overlapping:
    // the length is part of the hash, and equal hashes still compare names.
    static std::uint64_t hashOf(std::string_view name) {
        const char* at = name.data();
        const std::size_t size = name.size();
        std::uint64_t hash = mix(size);
        if (size >= 8) {
            for (std::size_t offset = 0; offset + 8 < size; offset += 8)
                hash = mix(hash ^ load<std::uint64_t>(at + offset));
            return mix(hash ^ load<std::uint64_t>(at + size - 8));
        }
        if (size >= 4)
            return mix(hash ^ load<std::uint32_t>(at) ^ (std::uint64_t(load<std::uint32_t>(at + size - 4)) << 32));
        if (size == 0) return hash;
        const auto byte = [at](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(at[i])); };
        return mix(hash ^ byte(0) ^ (byte(size / 2) << 8) ^ (byte(size - 1) << 16));
    }

    // Names of up to sixteen bytes are compared in two overlapping loads, as
    // they are hashed, instead of through a call to memcmp.
    static bool sameName(std::string_view a, std::string_view b) {
        const std::size_t size = a.size();
        if (size != b.size()) return false;
        if (size > 16) return a == b;
        const char *x = a.data(), *y = b.data();
        if (size >= 8)
            return load<std::uint64_t>(x) == load<std::uint64_t>(y) &&
                   load<std::uint64_t>(x + size - 8) == load<std::uint64_t>(y + size - 8);
        if (size >= 4)
            return load<std::uint32_t>(x) == load<std::uint32_t>(y) &&
                   load<std::uint32_t>(x + size - 4) == load<std::uint32_t>(y + size - 4);
        for (std::size_t i = 0; i < size; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }

    template <class Word>
    static Word load(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // Folds the high bits of the product down, so the low bits the index
    // masks with depend on every byte.
    static std::uint64_t mix(std::uint64_t value) {
        value *= 0x9E3779B97F4A7C15ull;
        return value ^ (value >> 32);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Inlined: it is asked for every value read.
[[gnu::always_inline]] inline KeyIndex& keyIndex() {
    static KeyIndex index;
    return index;
}

std::unordered_map<std::uint32_t, std::string>& idsToNames() {
    static std::unordered_map<std::uint32_t, std::string> map;
    return map;
}

// Which ids the installed table holds, by id: asked for every key of every
// record, so a look-up is one index.
std::vector<bool>& knownIds() {
    static std::vector<bool> known;
    return known;
}

std::set<std::string>& collectedNames() {
    static std::set<std::string> names;
    return names;
}

// The general settings record is read once before the table exists, to obtain
// the "User ID" that unlocks it; these names resolve to where every game's
// table holds them.
constexpr QVFixedKey kFixedKeys[] = {
    {"id", 42},
    {"Class Name", 33},
    {"value", 10},
    {"User ID", 50},
};

}  // namespace

std::span<const QVFixedKey> fixedKeyIds() { return kFixedKeys; }

bool holdsFixedKeys(const QVKeyTable& table) {
    for (const QVFixedKey& fixed : kFixedKeys) {
        auto found = table.find(std::string(fixed.name));
        if (found == table.end() || found->second != fixed.id) return false;
    }
    return true;
}

namespace {

// The length of the UTF-8 sequence that starts at `at`, 0 when none does.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

bool isNameText(std::string_view name) {
    for (std::size_t at = 0; at < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) return false;
        const std::size_t length = utf8SequenceAt(name, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

std::optional<std::uint32_t> firstLineNotText(const QVKeyTable& table) {
    std::optional<std::uint32_t> first;
    for (const auto& [name, id] : table)
        if ((!first || id < *first) && !isNameText(name)) first = id;
    return first;
}

bool keyIdIsKnown(std::uint32_t id) {
    const std::vector<bool>& known = knownIds();
    if (known.empty()) return true;
    if (id < known.size() && known[id]) return true;
    return std::any_of(std::begin(kFixedKeys), std::end(kFixedKeys), [id](const QVFixedKey& fixed) { return fixed.id == id; });
}

std::int64_t keyIdForReading(std::string_view name) {
    if (const std::uint32_t* id = keyIndex().find(name)) return *id;
    for (const QVFixedKey& fixed : kFixedKeys) {
        if (fixed.name != name) continue;
        return idsToNames().count(fixed.id) ? -1 : static_cast<std::int64_t>(fixed.id);
    }
    return -1;
}

std::uint32_t keyIdForWriting(std::string_view name) {
    if (const std::uint32_t* id = keyIndex().find(name)) return *id;
    debugLog("A key is not present: %s", std::string(name).c_str());
    throw std::runtime_error("A key is not present");
}

const std::string& keyNameForId(std::uint32_t id) {
    const auto& names = idsToNames();
    auto found = names.find(id);
    if (found == names.end()) throw std::out_of_range("invalid unordered_map<K, T> key");
    return found->second;
}

namespace {
std::atomic<std::uint32_t> installedTables{1};
}  // namespace

std::uint32_t keyTableVersion() { return installedTables.load(std::memory_order_acquire); }

void installKeyTable(const QVKeyTable& table) {
    QVKeyTable& names = namesToIds();
    if (&table != &names) names = table;
    keyIndex().rebuild(names);
    auto& ids = idsToNames();
    ids.clear();
    // A bit a line: blank lines take ids too, but cost an eighth of their text.
    std::vector<bool>& known = knownIds();
    known.clear();
    for (const auto& [name, id] : names) {
        ids[id] = name;
        if (id >= known.size()) known.resize(std::size_t(id) + 1, false);
        known[id] = true;
    }
    // Within 31 bits and never 0, so that a remembered id can keep the
    // version beside it in one word, with 0 for "nothing remembered".
    const std::uint32_t version = installedTables.load(std::memory_order_relaxed);
    installedTables.store(version % 0x7FFFFFFFu + 1, std::memory_order_release);
}

QVKeyTable readKeyTable(const char* data, std::size_t byteCount, std::string_view userId) {
    const std::string text =
        QVKeyScrambler::unscramble(std::string_view(data ? data : "", data ? byteCount : 0), userId);

    // A line may end in a carriage return and a line feed, as a table saved on
    // Windows has them: no name a model uses ends in a carriage return, so the
    // pair can only be a line end. Any other carriage return or space is kept,
    // and a text ending in a line end gives one more, empty, name.
    QVKeyTable table;
    std::size_t names = 0;
    std::uint32_t line = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::size_t stop = end == std::string::npos ? text.size() : end;
        if (end != std::string::npos && stop > start && text[stop - 1] == '\r') --stop;
        const std::string_view name(text.data() + start, stop - start);
        // A name keeps its first line. Blank lines name nothing, so the ceiling
        // counts names, each once: a table's names cost far more than its text.
        if (table.find(name) == table.end()) {
            if (!name.empty() && ++names > kMaxKeyNames)
                throw std::length_error("the key table holds more than " + std::to_string(kMaxKeyNames) + " names");
            table.emplace(std::string(name), line);
        }
        if (end == std::string::npos) break;
        if (line == std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the key table holds more lines than there are key ids");
        start = end + 1;
        ++line;
    }
    return table;
}

void buildKeyTableKey(std::string_view userId, std::uint8_t output[64]) {
    const QVKeyScrambler::Key key = QVKeyScrambler::buildKey(userId);
    std::memcpy(output, key.data(), key.size());
}

void registerKeyName(std::string_view name) { collectedNames().emplace(name); }

const std::set<std::string>& registeredKeyNames() { return collectedNames(); }
