#include "model/QVKeyDictionary.h"

#include <cstring>
#include <stdexcept>

#include "base/debugLog.h"
#include "model/QVKeyScrambler.h"

namespace {

QVKeyTable& namesToIds() {
    static QVKeyTable map;
    return map;
}

std::unordered_map<std::uint32_t, std::string>& idsToNames() {
    static std::unordered_map<std::uint32_t, std::string> map;
    return map;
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

std::int64_t keyIdForReading(std::string_view name) {
    const QVKeyTable& names = namesToIds();
    auto found = names.find(name);
    if (found != names.end()) return found->second;
    for (const QVFixedKey& fixed : kFixedKeys) {
        if (fixed.name != name) continue;
        return idsToNames().count(fixed.id) ? -1 : static_cast<std::int64_t>(fixed.id);
    }
    return -1;
}

std::uint32_t keyIdForWriting(std::string_view name) {
    const QVKeyTable& names = namesToIds();
    auto found = names.find(name);
    if (found != names.end()) return found->second;
    debugLog("A key is not present: %s", std::string(name).c_str());
    throw std::runtime_error("A key is not present");
}

const std::string& keyNameForId(std::uint32_t id) {
    const auto& names = idsToNames();
    auto found = names.find(id);
    if (found == names.end()) throw std::out_of_range("invalid unordered_map<K, T> key");
    return found->second;
}

void installKeyTable(const QVKeyTable& table) {
    QVKeyTable& names = namesToIds();
    if (&table != &names) names = table;
    auto& ids = idsToNames();
    ids.clear();
    for (const auto& [name, id] : names) ids[id] = name;
}

QVKeyTable readKeyTable(const char* data, std::size_t byteCount, std::string_view userId) {
    const std::string text =
        QVKeyScrambler::unscramble(std::string_view(data ? data : "", data ? byteCount : 0), userId);

    // Nothing is trimmed: a carriage return before a line feed belongs to the
    // name, and a text ending in a line feed gives one more, empty, name.
    QVKeyTable table;
    std::uint32_t line = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::size_t stop = end == std::string::npos ? text.size() : end;
        table.emplace(text.substr(start, stop - start), line);
        if (end == std::string::npos) break;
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
