#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/QVStringViewHash.h"

// The process-wide two-way table between the key names of the record files and
// the small integer ids the records store instead. Filled once from "Keys.pack"
// and frozen; unlocked (written on the main thread before loading starts).

// Looked up by any string view: reading a record asks for a key by name for
// every attribute of every model, and must not build a string each time.
using QVKeyTable = std::unordered_map<std::string, std::uint32_t, QVStringViewHash, std::equal_to<>>;

// The names that resolve to fixed ids before a table is installed. Every
// game's key table holds them on these lines, since the general settings
// record is read through them first.
struct QVFixedKey {
    std::string_view name;
    std::uint32_t id;
};
std::span<const QVFixedKey> fixedKeyIds();

// Whether the table holds every fixed name on its fixed line, as every game's
// table does; one read with the wrong key, or damaged, does not.
bool holdsFixedKeys(const QVKeyTable& table);

// The first line (key id) whose name is not text (UTF-8 without control
// characters other than tab and carriage return), as no editor writes it but
// a damaged table holds; none when every name is text.
std::optional<std::uint32_t> firstLineNotText(const QVKeyTable& table);

// A key table holds at most this many names: far more than any game's, few
// enough that a damaged or crafted one cannot make reading it take gigabytes.
inline constexpr std::size_t kMaxKeyNames = 100000;

// The id of a name, or -1 when it has none. Before a table is installed only
// "id", "Class Name", "value" and "User ID" resolve, to fixed ids.
std::int64_t keyIdForReading(std::string_view name);

// The id of a name; a name the table lacks is logged and raises
// std::runtime_error "A key is not present".
std::uint32_t keyIdForWriting(std::string_view name);

// The name of an id; an id without a name raises std::out_of_range.
const std::string& keyNameForId(std::uint32_t id);

// Makes the table the dictionary's content (an empty table resets it).
void installKeyTable(const QVKeyTable& table);

// Whether a record's key id names a key: one of the installed table's, or a
// fixed id the fallback answers for. Every id counts while no table is installed.
bool keyIdIsKnown(std::uint32_t id);

// Changes with every table installed (a number from 1 to 2^31 - 1), so that
// a key id remembered elsewhere can tell whether it still holds.
std::uint32_t keyTableVersion();

// Unscrambles the content of "Keys.pack" with the key built from the game's
// "User ID" and reads one name per line; a name's id is its line number. A
// line may end in a carriage return and a line feed. A text of more than
// kMaxKeyNames names (blank lines and repeats are none) raises std::length_error.
QVKeyTable readKeyTable(const char* data, std::size_t byteCount, std::string_view userId);

// The 64 bytes that unscramble "Keys.pack" for a game with this "User ID".
void buildKeyTableKey(std::string_view userId, std::uint8_t output[64]);

// Collects a name that some record operation can write, so that the tools can
// build a key table holding every name the models need.
void registerKeyName(std::string_view name);
const std::set<std::string>& registeredKeyNames();
