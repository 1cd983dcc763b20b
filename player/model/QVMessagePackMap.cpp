/*
 * Holds the integer-keyed MessagePack values that records are packed into and unpacked from, as a
 * vector of pairs kept sorted by key with each key once. Setters turn a value into a
 * msgpack::object, copy its bytes, arrays and maps into the map's zone, and insert it under the
 * key id that keyIdForWriting gives the name. addEntries takes the pairs of a decoded map without
 * copying them, so they stay valid only while the decoding zone lives. Getters find a name's
 * reading id and convert the object with type checks. A thread-local chain of QVUnknownKeyWatch
 * objects lets the innermost one count keys that keyIdIsKnown rejects.
 */
#include "model/QVMessagePackMap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVRecordError.h"

namespace {

// Allocates with alignment 1 because the bytes need none. A size of zero returns null without
// allocating, so an empty string or byte array has a null pointer.
const char* copyBytes(const char* bytes, std::size_t size, msgpack::zone& zone) {
    if (size == 0) return nullptr;
    char* copy = static_cast<char*>(zone.allocate_align(size, 1));
    std::memcpy(copy, bytes, size);
    return copy;
}

// Copying the struct carries scalars by value. Every pointer is then replaced by a fresh copy in
// the zone, recursing through arrays and maps, so no pointer into the source's zone is left. The
// recursion is as deep as the object is nested.
msgpack::object copyObject(const msgpack::object& source, msgpack::zone& zone) {
    msgpack::object copy = source;
    switch (source.type) {
    case msgpack::type::STR:
        copy.via.str.ptr = copyBytes(source.via.str.ptr, source.via.str.size, zone);
        break;
    case msgpack::type::BIN:
        copy.via.bin.ptr = copyBytes(source.via.bin.ptr, source.via.bin.size, zone);
        break;
    case msgpack::type::EXT:
        // The extension's type byte comes before its data.
        copy.via.ext.ptr = copyBytes(source.via.ext.ptr, std::size_t(source.via.ext.size) + 1, zone);
        break;
    case msgpack::type::ARRAY: {
        const std::uint32_t count = source.via.array.size;
        // An empty array gets a null pointer and no allocation. The elements are placed with
        // msgpack::object's own alignment.
        msgpack::object* items = count ? static_cast<msgpack::object*>(zone.allocate_align(
                                             sizeof(msgpack::object) * count, alignof(msgpack::object)))
                                       : nullptr;
        for (std::uint32_t i = 0; i < count; ++i) items[i] = copyObject(source.via.array.ptr[i], zone);
        copy.via.array.ptr = items;
        break;
    }
    case msgpack::type::MAP: {
        const std::uint32_t count = source.via.map.size;
        msgpack::object_kv* pairs = count ? static_cast<msgpack::object_kv*>(zone.allocate_align(
                                                sizeof(msgpack::object_kv) * count, alignof(msgpack::object_kv)))
                                          : nullptr;
        for (std::uint32_t i = 0; i < count; ++i) {
            pairs[i].key = copyObject(source.via.map.ptr[i].key, zone);
            pairs[i].val = copyObject(source.via.map.ptr[i].val, zone);
        }
        copy.via.map.ptr = pairs;
        break;
    }
    default:
        break;
    }
    return copy;
}

// Used for every unsigned value and every non-negative int, matching the type the decoder gives
// such numbers.
msgpack::object positiveInteger(std::uint64_t value) {
    msgpack::object object;
    object.type = msgpack::type::POSITIVE_INTEGER;
    object.via.u64 = value;
    return object;
}

msgpack::object stringObject(std::string_view text, msgpack::zone& zone) {
    msgpack::object object;
    object.type = msgpack::type::STR;
    object.via.str.size = static_cast<std::uint32_t>(text.size());
    object.via.str.ptr = copyBytes(text.data(), text.size(), zone);
    return object;
}

// Fills one zone-allocated array by calling make on each item, in order. An empty vector gives
// size 0 and a null pointer.
template <class Item, class Make>
msgpack::object arrayObject(const std::vector<Item>& items, msgpack::zone& zone, Make make) {
    msgpack::object object;
    object.type = msgpack::type::ARRAY;
    object.via.array.size = static_cast<std::uint32_t>(items.size());
    object.via.array.ptr = items.empty() ? nullptr
                                         : static_cast<msgpack::object*>(zone.allocate_align(
                                               sizeof(msgpack::object) * items.size(), alignof(msgpack::object)));
    for (std::size_t i = 0; i < items.size(); ++i) object.via.array.ptr[i] = make(items[i]);
    return object;
}

const msgpack::object& requireArray(const msgpack::object& object) {
    if (object.type != msgpack::type::ARRAY) throw msgpack::type_error();
    return object;
}

// msgpack-c keeps floats of both widths in via.f64. The FLOAT32 type is what makes the value be
// written as 4 bytes.
msgpack::object float32(float value) {
    msgpack::object object;
    object.type = msgpack::type::FLOAT32;
    object.via.f64 = value;
    return object;
}

// The numbers of an array that must hold exactly count of them.
template <std::size_t count>
void readFloats(const msgpack::object& object, float (&values)[count]) {
    // The elements may be integers as well as floats, since toFloat accepts any number. An array
    // of the wrong length, such as two numbers for a Vec3, raises type_error.
    const msgpack::object& array = requireArray(object);
    if (array.via.array.size != count) throw msgpack::type_error();
    for (std::size_t i = 0; i < count; ++i) values[i] = QVMessagePackMap::toFloat(array.via.array.ptr[i]);
}

}  // namespace

namespace {
// Head of this thread's chain of watches. Each watch's outer_ points to the watch it hides.
thread_local QVUnknownKeyWatch* innermostWatch = nullptr;
}  // namespace

// Becomes the innermost watch. The outer one stops counting until this one ends.
QVUnknownKeyWatch::QVUnknownKeyWatch() : outer_(innermostWatch) { innermostWatch = this; }

// Puts back the watch that was innermost at construction, so watches must end in the reverse order
// of their creation, as scoped objects do.
QVUnknownKeyWatch::~QVUnknownKeyWatch() { innermostWatch = outer_; }

void QVUnknownKeyWatch::look(std::uint32_t key) {
    QVUnknownKeyWatch* watch = innermostWatch;
    if (!watch || keyIdIsKnown(key)) return;
    // For example, unknown keys 7 and then 9 leave count 2 and first 7. Keys that keyIdIsKnown
    // accepts never change either field.
    if (watch->count_++ == 0) watch->first_ = key;
}

// A map built with the default constructor has no zone, so any setter on it ends here with a
// logic_error.
msgpack::zone& QVMessagePackMap::zone() const {
    if (!zone_) throw std::logic_error("Zone not set");
    return *zone_;
}

// The keys become positive integers, written in entry order, which is ascending. The values are
// deep-copied into the given zone, so the result outlives both this map's zone and any decoding
// zone.
msgpack::object QVMessagePackMap::toObject(msgpack::zone& zone) const {
    msgpack::object object;
    object.type = msgpack::type::MAP;
    object.via.map.size = static_cast<std::uint32_t>(entries_.size());
    object.via.map.ptr = entries_.empty() ? nullptr
                                          : static_cast<msgpack::object_kv*>(zone.allocate_align(
                                                sizeof(msgpack::object_kv) * entries_.size(),
                                                alignof(msgpack::object_kv)));
    std::size_t i = 0;
    for (const auto& [key, value] : entries_) {
        object.via.map.ptr[i].key = positiveInteger(key);
        object.via.map.ptr[i].val = copyObject(value, zone);
        ++i;
    }
    return object;
}

// The values are kept as the decoded objects themselves, shallow copies whose pointers still point
// into the decoding zone. A negative key raises QVRecordError and a key of any other type raises
// type_error, both through toUInt.
void QVMessagePackMap::addEntries(const msgpack::object& map) {
    if (map.type != msgpack::type::MAP) throw msgpack::type_error();
    // Index of the first pair this call adds. settleEntriesFrom uses it to check only the new tail
    // and the pair before it.
    const std::size_t first = entries_.size();
    entries_.reserve(first + map.via.map.size);
    try {
        // Pairs go in record order, so a key that occurs twice keeps its first value.
        for (std::uint32_t i = 0; i < map.via.map.size; ++i) {
            const std::uint32_t key = toUInt(map.via.map.ptr[i].key);
            entries_.emplace_back(key, map.via.map.ptr[i].val);
            QVUnknownKeyWatch::look(key);
        }
    } catch (...) {
        settleEntriesFrom(first);  // the pairs before the bad key stay, as added
        throw;
    }
    settleEntriesFrom(first);
}

// Checking from first - 1 covers the boundary between the old last entry and the new first one.
// For example, old keys [3, 8] plus new [5] start the check at 8, and 8 >= 5 forces a sort. The >=
// test catches duplicates as well as disorder.
void QVMessagePackMap::settleEntriesFrom(std::size_t first) {
    const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    const auto start = entries_.begin() + std::ptrdiff_t(first == 0 ? 0 : first - 1);
    // Records written in key order are already in place.
    if (std::adjacent_find(start, entries_.end(), [](const Entry& a, const Entry& b) {
            return a.first >= b.first;
        }) == entries_.end())
        return;
    // The whole vector is sorted, because new keys can fall among old ones. Being stable, the sort
    // keeps equal keys in insertion order, so unique drops the later copies. For example, [2, 5]
    // plus [5', 1] sorts to [1, 2, 5, 5'] and 5' is dropped.
    std::stable_sort(entries_.begin(), entries_.end(), byKey);
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                   entries_.end());
}

// Calls zone() only for its check. A map without a zone throws before a key id is taken, and
// before any setter dereferences zone_.
std::uint32_t QVMessagePackMap::keyForWriting(std::string_view name) const {
    zone();
    return keyIdForWriting(name);
}

// The binary search keeps the vector sorted. A key already present keeps its object and the new
// one is dropped, so setInt("a", 1) followed by setInt("a", 2) leaves 1.
void QVMessagePackMap::store(std::uint32_t key, const msgpack::object& value) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& entry, std::uint32_t k) { return entry.first < k; });
    if (at == entries_.end() || at->first != key) entries_.insert(at, Entry(key, value));
}

void QVMessagePackMap::setInt(std::string_view name, std::int32_t value) {
    std::uint32_t key = keyForWriting(name);
    msgpack::object object;
    // Zero and positive values are written as POSITIVE_INTEGER and negative ones as
    // NEGATIVE_INTEGER, the two forms readIntObject accepts.
    if (value >= 0) {
        object = positiveInteger(static_cast<std::uint64_t>(value));
    } else {
        object.type = msgpack::type::NEGATIVE_INTEGER;
        object.via.i64 = value;
    }
    store(key, object);
}

void QVMessagePackMap::setUInt(std::string_view name, std::uint32_t value) {
    std::uint32_t key = keyForWriting(name);
    store(key, positiveInteger(value));
}

void QVMessagePackMap::setFloat(std::string_view name, float value) {
    std::uint32_t key = keyForWriting(name);
    msgpack::object object;
    object.type = msgpack::type::FLOAT32;
    object.via.f64 = value;
    store(key, object);
}

void QVMessagePackMap::setDouble(std::string_view name, double value) {
    std::uint32_t key = keyForWriting(name);
    msgpack::object object;
    object.type = msgpack::type::FLOAT64;
    object.via.f64 = value;
    store(key, object);
}

void QVMessagePackMap::setBool(std::string_view name, bool value) {
    std::uint32_t key = keyForWriting(name);
    msgpack::object object;
    object.type = msgpack::type::BOOLEAN;
    object.via.boolean = value;
    store(key, object);
}

// The bytes are copied into the zone, so the caller's string may end right after the call.
void QVMessagePackMap::setString(std::string_view name, std::string_view value) {
    std::uint32_t key = keyForWriting(name);
    store(key, stringObject(value, *zone_));
}

// The keys here are strings, not key ids. The map is built directly, and getStringMap reads it
// directly rather than through addEntries. The pairs follow the unordered_map's iteration order.
void QVMessagePackMap::setStringMap(std::string_view name,
                                    const std::unordered_map<std::string, std::string>& value) {
    std::uint32_t key = keyForWriting(name);
    msgpack::object object;
    object.type = msgpack::type::MAP;
    object.via.map.size = static_cast<std::uint32_t>(value.size());
    object.via.map.ptr = value.empty() ? nullptr
                                       : static_cast<msgpack::object_kv*>(zone_->allocate_align(
                                             sizeof(msgpack::object_kv) * value.size(), alignof(msgpack::object_kv)));
    std::size_t i = 0;
    for (const auto& [k, v] : value) {
        object.via.map.ptr[i].key = stringObject(k, *zone_);
        object.via.map.ptr[i].val = stringObject(v, *zone_);
        ++i;
    }
    store(key, object);
}

void QVMessagePackMap::setUIntArray(std::string_view name, const std::vector<std::uint32_t>& values) {
    std::uint32_t key = keyForWriting(name);
    store(key, arrayObject(values, *zone_, [](std::uint32_t v) { return positiveInteger(v); }));
}

void QVMessagePackMap::setStringArray(std::string_view name, const std::vector<std::string>& values) {
    std::uint32_t key = keyForWriting(name);
    msgpack::zone& zone = *zone_;
    store(key, arrayObject(values, zone, [&zone](const std::string& v) { return stringObject(v, zone); }));
}

// The nested entries are deep-copied into this map's zone, so the nested map may use another zone
// or none.
void QVMessagePackMap::setMap(std::string_view name, const QVMessagePackMap& map) {
    std::uint32_t key = keyForWriting(name);
    store(key, map.toObject(*zone_));
}

// Each axis goes through float32, so it is written as a 4-byte float.
void QVMessagePackMap::setVec2(std::string_view name, const engine::Vec2& value) {
    std::uint32_t key = keyForWriting(name);
    const std::vector<float> axes{value.x, value.y};
    store(key, arrayObject(axes, *zone_, float32));
}

void QVMessagePackMap::setVec3(std::string_view name, const engine::Vec3& value) {
    std::uint32_t key = keyForWriting(name);
    const std::vector<float> axes{value.x, value.y, value.z};
    store(key, arrayObject(axes, *zone_, float32));
}

// Deep-copies the object, so the zone that holds the source may be freed afterwards.
void QVMessagePackMap::setObject(std::string_view name, const msgpack::object& value) {
    std::uint32_t key = keyForWriting(name);
    store(key, copyObject(value, *zone_));
}

const msgpack::object* QVMessagePackMap::find(std::string_view name) const {
    // An empty map answers without the name being looked up.
    if (entries_.empty()) return nullptr;
    // A name with no reading id gives a negative id, which findByReadingId treats as absent.
    return findByReadingId(keyIdForReading(name));
}

// Uses the id the name remembers, skipping a look-up of the string.
const msgpack::object* QVMessagePackMap::find(const QVKeyName& name) const {
    if (entries_.empty()) return nullptr;
    return findByReadingId(name.readingId());
}

const msgpack::object* QVMessagePackMap::findByReadingId(std::int64_t id) const {
    return id < 0 ? nullptr : findById(static_cast<std::uint32_t>(id));
}

const msgpack::object* QVMessagePackMap::findById(std::uint32_t id) const {
    // Most maps are an attribute's few values: walked in order, they answer
    // sooner than a binary search does.
    constexpr std::size_t kWalkedSize = 8;
    if (entries_.size() <= kWalkedSize) {
        for (const Entry& entry : entries_) {
            // Because the entries are sorted, the first key not below id decides the answer. For
            // keys [2, 4, 9] and id 5, the walk skips 2 and 4, meets 9 and returns null.
            if (entry.first < id) continue;
            return entry.first == id ? &entry.second : nullptr;
        }
        return nullptr;
    }
    auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Entry& entry, std::uint32_t key) { return entry.first < key; });
    return found == entries_.end() || found->first != id ? nullptr : &found->second;
}

namespace {

// The getters' conversions: false when the object is absent.
bool readIntObject(const msgpack::object* object, std::int32_t& value) {
    if (!object) return false;
    // For example, 3000000000 passes neither test and raises type_error rather than wrapping to a
    // negative number.
    if (object->type == msgpack::type::POSITIVE_INTEGER &&
        object->via.u64 <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
        value = static_cast<std::int32_t>(object->via.u64);
        return true;
    }
    if (object->type == msgpack::type::NEGATIVE_INTEGER &&
        object->via.i64 >= std::numeric_limits<std::int32_t>::min()) {
        value = static_cast<std::int32_t>(object->via.i64);
        return true;
    }
    // Any other type, or an integer outside the int32 range, raises type_error and leaves value
    // unchanged.
    throw msgpack::type_error();
}

bool readUIntObject(const msgpack::object* object, std::uint32_t& value) {
    if (!object) return false;
    value = QVMessagePackMap::toUInt(*object);
    return true;
}

bool readFloatObject(const msgpack::object* object, float& value) {
    if (!object) return false;
    value = QVMessagePackMap::toFloat(*object);
    return true;
}

bool readDoubleObject(const msgpack::object* object, double& value) {
    if (!object) return false;
    value = QVMessagePackMap::toDouble(*object);
    return true;
}

// Only a real boolean is accepted. An integer 0 or 1 raises type_error.
bool readBoolObject(const msgpack::object* object, bool& value) {
    if (!object) return false;
    if (object->type != msgpack::type::BOOLEAN) throw msgpack::type_error();
    value = object->via.boolean;
    return true;
}

bool readStringObject(const msgpack::object* object, std::string& value) {
    if (!object) return false;
    value = QVMessagePackMap::toString(*object);
    return true;
}

}  // namespace

bool QVMessagePackMap::getInt(std::string_view name, std::int32_t& value) const {
    return readIntObject(find(name), value);
}

bool QVMessagePackMap::getInt(const QVKeyName& name, std::int32_t& value) const {
    return readIntObject(find(name), value);
}

bool QVMessagePackMap::getUInt(std::string_view name, std::uint32_t& value) const {
    return readUIntObject(find(name), value);
}

bool QVMessagePackMap::getUInt(const QVKeyName& name, std::uint32_t& value) const {
    return readUIntObject(find(name), value);
}

bool QVMessagePackMap::getFloat(std::string_view name, float& value) const {
    return readFloatObject(find(name), value);
}

bool QVMessagePackMap::getFloat(const QVKeyName& name, float& value) const {
    return readFloatObject(find(name), value);
}

bool QVMessagePackMap::getDouble(std::string_view name, double& value) const {
    return readDoubleObject(find(name), value);
}

bool QVMessagePackMap::getDouble(const QVKeyName& name, double& value) const {
    return readDoubleObject(find(name), value);
}

bool QVMessagePackMap::getBool(std::string_view name, bool& value) const {
    return readBoolObject(find(name), value);
}

bool QVMessagePackMap::getBool(const QVKeyName& name, bool& value) const {
    return readBoolObject(find(name), value);
}

bool QVMessagePackMap::getString(std::string_view name, std::string& value) const {
    return readStringObject(find(name), value);
}

bool QVMessagePackMap::getString(const QVKeyName& name, std::string& value) const {
    return readStringObject(find(name), value);
}

bool QVMessagePackMap::getStringMap(std::string_view name,
                                    std::unordered_map<std::string, std::string>& value) const {
    // The pairs are read into a local map, so a wrong type part way through leaves value as it
    // was. A key given twice keeps its later value.
    const msgpack::object* object = find(name);
    if (!object) return false;
    if (object->type != msgpack::type::MAP) throw msgpack::type_error();
    std::unordered_map<std::string, std::string> read;
    for (std::uint32_t i = 0; i < object->via.map.size; ++i)
        read[toString(object->via.map.ptr[i].key)] = toString(object->via.map.ptr[i].val);
    value = std::move(read);
    return true;
}

bool QVMessagePackMap::getUIntArray(std::string_view name, std::vector<std::uint32_t>& values) const {
    const msgpack::object* object = find(name);
    if (!object) return false;
    // Elements are converted into a local vector and swapped in only at the end. A negative
    // element raises QVRecordError through toUInt, and value is untouched.
    const msgpack::object& array = requireArray(*object);
    std::vector<std::uint32_t> read;
    read.reserve(array.via.array.size);
    for (std::uint32_t i = 0; i < array.via.array.size; ++i) read.push_back(toUInt(array.via.array.ptr[i]));
    values = std::move(read);
    return true;
}

bool QVMessagePackMap::getStringArray(std::string_view name, std::vector<std::string>& values) const {
    const msgpack::object* object = find(name);
    if (!object) return false;
    const msgpack::object& array = requireArray(*object);
    std::vector<std::string> read;
    read.reserve(array.via.array.size);
    for (std::uint32_t i = 0; i < array.via.array.size; ++i) read.push_back(toString(array.via.array.ptr[i]));
    values = std::move(read);
    return true;
}

bool QVMessagePackMap::getVec2(std::string_view name, engine::Vec2& value) const {
    const msgpack::object* object = find(name);
    if (!object) return false;
    float axes[2];
    readFloats(*object, axes);
    value = engine::Vec2(axes[0], axes[1]);
    return true;
}

bool QVMessagePackMap::getVec3(std::string_view name, engine::Vec3& value) const {
    const msgpack::object* object = find(name);
    if (!object) return false;
    float axes[3];
    readFloats(*object, axes);
    value = engine::Vec3(axes[0], axes[1], axes[2]);
    return true;
}

// Adds to map without emptying it first, so keys it already holds keep their objects. The added
// objects still point into the zone that decoded this map. Going through addEntries, the nested
// keys are also counted by any live watch.
bool QVMessagePackMap::getMap(std::string_view name, QVMessagePackMap& map) const {
    const msgpack::object* object = find(name);
    if (!object) return false;
    map.addEntries(*object);
    return true;
}

// An integer that no unsigned 32-bit value holds (an id of -1, say) is named
// as a number out of range, not as a value of the wrong type.
std::uint32_t QVMessagePackMap::toUInt(const msgpack::object& object) {
    constexpr const char* kRange = " is out of the range 0 to 4294967295";
    // For example, -1 gives "-1 is out of the range 0 to 4294967295".
    if (object.type == msgpack::type::NEGATIVE_INTEGER) throw QVRecordError(std::to_string(object.via.i64) + kRange);
    if (object.type != msgpack::type::POSITIVE_INTEGER) throw msgpack::type_error();
    // For example, 4294967296 is reported as out of range in the same way.
    if (object.via.u64 > std::numeric_limits<std::uint32_t>::max())
        throw QVRecordError(std::to_string(object.via.u64) + kRange);
    return static_cast<std::uint32_t>(object.via.u64);
}

// A byte array is read byte for byte, like a string. Every other type raises type_error.
std::string QVMessagePackMap::toString(const msgpack::object& object) {
    if (object.type == msgpack::type::STR) return std::string(object.via.str.ptr, object.via.str.size);
    if (object.type == msgpack::type::BIN) return std::string(object.via.bin.ptr, object.via.bin.size);
    throw msgpack::type_error();
}

double QVMessagePackMap::toDouble(const msgpack::object& object) {
    switch (object.type) {
    // Integers above 2^53 cannot all be held by a double and are rounded to the nearest one.
    case msgpack::type::POSITIVE_INTEGER:
        return static_cast<double>(object.via.u64);
    case msgpack::type::NEGATIVE_INTEGER:
        return static_cast<double>(object.via.i64);
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        // FLOAT32 values already sit widened in via.f64, so both float widths read the same field.
        return object.via.f64;
    default:
        throw msgpack::type_error();
    }
}

float QVMessagePackMap::toFloat(const msgpack::object& object) {
    const double value = toDouble(object);
    constexpr double kLargest = std::numeric_limits<float>::max();
    // In C++, converting a finite double outside the float range to float is undefined, so the
    // range is checked first. For example, 1e39 returns +infinity. A NaN fails both tests and
    // stays NaN.
    if (value > kLargest) return std::numeric_limits<float>::infinity();
    if (value < -kLargest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
