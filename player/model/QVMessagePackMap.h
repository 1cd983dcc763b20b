#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Only the object and zone types: the files that build, convert or decode objects
// include <msgpack.hpp> themselves, and nothing else pays for it.
#include <msgpack/object_fwd.hpp>
#include <msgpack/zone.hpp>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/QVKeyName.h"

// While one lives, every map read on its thread through the key table (a
// record, an attribute's map, any map nested in them that is read by key)
// counts the keys whose ids the installed key table does not hold: a table cut
// short or damaged, whose names no longer match the records'. Maps keyed by
// anything else (model ids, say) are not read as key maps, so never counted.
class QVUnknownKeyWatch {
public:
    QVUnknownKeyWatch();
    ~QVUnknownKeyWatch();
    QVUnknownKeyWatch(const QVUnknownKeyWatch&) = delete;
    QVUnknownKeyWatch& operator=(const QVUnknownKeyWatch&) = delete;

    std::size_t count() const { return count_; }
    std::uint32_t first() const { return first_; }

    // The key of a map just read, checked by the innermost watch of the thread.
    static void look(std::uint32_t key);

private:
    QVUnknownKeyWatch* outer_;
    std::size_t count_ = 0;
    std::uint32_t first_ = 0;
};

// The integer-keyed map that every pack and unpack goes through. Keys are the
// key ids of the key dictionary; values are MessagePack objects. A map made for
// writing is bound to a zone that holds everything written into it; a map made
// for reading has none and points into the zone that decoded the record.
//
// Setters check the zone first ("Zone not set"), then take the key id
// (keyIdForWriting), and keep the first object stored under a key.
// Getters return false and leave the value alone when the key is absent or has
// no id, and raise msgpack::type_error for an object of the wrong type.
//
// The entries are a vector sorted by key, each key once: a record's maps are
// small and read once, so a flat list costs one allocation where a hash map
// costs one per entry.
class QVMessagePackMap {
public:
    using Entry = std::pair<std::uint32_t, msgpack::object>;
    using Entries = std::vector<Entry>;

    QVMessagePackMap() = default;
    explicit QVMessagePackMap(msgpack::zone& zone) : zone_(&zone) {}

    bool empty() const { return entries_.empty(); }
    // Drops the entries but keeps their room, for a map reused record after record.
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    const Entries& entries() const { return entries_; }

    // The zone writers allocate in; "Zone not set" for a map made for reading.
    msgpack::zone& zone() const;

    // A MessagePack map of the entries, deep-copied into the zone.
    msgpack::object toObject(msgpack::zone& zone) const;

    // Adds the pairs of a decoded MessagePack map; every key must be a positive
    // integer below 2^32. A key already present keeps its first object.
    void addEntries(const msgpack::object& map);

    void setInt(std::string_view name, std::int32_t value);
    void setUInt(std::string_view name, std::uint32_t value);
    void setFloat(std::string_view name, float value);
    void setDouble(std::string_view name, double value);
    void setBool(std::string_view name, bool value);
    void setString(std::string_view name, std::string_view value);
    void setStringMap(std::string_view name, const std::unordered_map<std::string, std::string>& value);
    void setUIntArray(std::string_view name, const std::vector<std::uint32_t>& values);
    void setStringArray(std::string_view name, const std::vector<std::string>& values);
    void setMap(std::string_view name, const QVMessagePackMap& map);
    // Arrays of 32-bit floats: (x, y) and (x, y, z).
    void setVec2(std::string_view name, const engine::Vec2& value);
    void setVec3(std::string_view name, const engine::Vec3& value);
    // Stores a deep copy of any object (built elsewhere) in this map's zone.
    void setObject(std::string_view name, const msgpack::object& value);

    // The object under a name, or null when absent.
    const msgpack::object* find(std::string_view name) const;
    const msgpack::object* find(const QVKeyName& name) const;
    const msgpack::object* findById(std::uint32_t id) const;

    bool getInt(std::string_view name, std::int32_t& value) const;
    bool getUInt(std::string_view name, std::uint32_t& value) const;
    // Any number: a positive or negative integer, or a 32- or 64-bit float.
    bool getFloat(std::string_view name, float& value) const;
    bool getDouble(std::string_view name, double& value) const;
    bool getBool(std::string_view name, bool& value) const;
    // A string or a byte array, byte for byte.
    bool getString(std::string_view name, std::string& value) const;
    // The same reads by a name whose key id is remembered.
    bool getInt(const QVKeyName& name, std::int32_t& value) const;
    bool getUInt(const QVKeyName& name, std::uint32_t& value) const;
    bool getFloat(const QVKeyName& name, float& value) const;
    bool getDouble(const QVKeyName& name, double& value) const;
    bool getBool(const QVKeyName& name, bool& value) const;
    bool getString(const QVKeyName& name, std::string& value) const;
    // A map from strings (or byte arrays) to strings; replaces the whole map.
    bool getStringMap(std::string_view name, std::unordered_map<std::string, std::string>& value) const;
    // Every element is converted before the value is replaced.
    bool getUIntArray(std::string_view name, std::vector<std::uint32_t>& values) const;
    bool getStringArray(std::string_view name, std::vector<std::string>& values) const;
    // Arrays of exactly two or three numbers.
    bool getVec2(std::string_view name, engine::Vec2& value) const;
    bool getVec3(std::string_view name, engine::Vec3& value) const;
    // Adds the pairs of a nested map to the given map (see addEntries).
    bool getMap(std::string_view name, QVMessagePackMap& map) const;

    // Conversions shared with other readers of records.
    static std::uint32_t toUInt(const msgpack::object& object);
    static std::string toString(const msgpack::object& object);
    static double toDouble(const msgpack::object& object);
    // A number as a float; beyond the float range it becomes an infinity.
    static float toFloat(const msgpack::object& object);

private:
    const msgpack::object* findByReadingId(std::int64_t id) const;
    // The checks every setter makes, in order; the key id to store under.
    std::uint32_t keyForWriting(std::string_view name) const;
    void store(std::uint32_t key, const msgpack::object& value);
    // Sorts the entries from index first on into place; of a key held more
    // than once, the earliest entry stays.
    void settleEntriesFrom(std::size_t first);

    Entries entries_;
    msgpack::zone* zone_ = nullptr;
};
