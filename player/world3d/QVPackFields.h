#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <msgpack.hpp>

#include "model/QVRecordReader.h"

// Typed reads of the fields of the 3D world's own MessagePack files (meshes,
// animations): each throws QVPackFields::Malformed on a missing key or a value
// of the wrong type, so a reader ends at the first fault. Included only by
// those readers' sources.
namespace QVPackFields {

struct Malformed {};

// The file's first value, in the zone (whose first chunk is 8192 bytes), under
// the record reader's bounds; bytes after it are ignored. MessagePack's own
// errors are thrown as they come.
inline msgpack::object unpackFirstValue(msgpack::zone& zone, const std::vector<std::uint8_t>& bytes) {
    std::size_t offset = 0;
    return msgpack::unpack(zone, reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, nullptr, nullptr,
                           QVRecordReader::decodeLimits(bytes.size()));
}

constexpr std::size_t kZoneChunk = 8192;

// Keys and names may be MessagePack str or bin.
inline std::string_view textOf(const msgpack::object& object) {
    if (object.type == msgpack::type::STR) return {object.via.str.ptr, object.via.str.size};
    if (object.type == msgpack::type::BIN) return {object.via.bin.ptr, object.via.bin.size};
    throw Malformed{};
}

inline const msgpack::object_map& mapOf(const msgpack::object& object) {
    if (object.type != msgpack::type::MAP) throw Malformed{};
    return object.via.map;
}

inline const msgpack::object_array& arrayOf(const msgpack::object& object) {
    if (object.type != msgpack::type::ARRAY) throw Malformed{};
    return object.via.array;
}

inline const msgpack::object* find(const msgpack::object_map& map, std::string_view key) {
    for (std::uint32_t i = 0; i < map.size; ++i)
        if (textOf(map.ptr[i].key) == key) return &map.ptr[i].val;
    return nullptr;
}

inline const msgpack::object& get(const msgpack::object_map& map, std::string_view key) {
    const msgpack::object* value = find(map, key);
    if (!value) throw Malformed{};
    return *value;
}

inline std::int32_t integerOf(const msgpack::object& object) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (object.type == msgpack::type::POSITIVE_INTEGER && object.via.u64 <= kMax)
        return static_cast<std::int32_t>(object.via.u64);
    if (object.type == msgpack::type::NEGATIVE_INTEGER && object.via.i64 >= std::numeric_limits<std::int32_t>::min())
        return static_cast<std::int32_t>(object.via.i64);
    throw Malformed{};
}

// Any MessagePack integer or float.
inline float numberOf(const msgpack::object& object) {
    switch (object.type) {
    case msgpack::type::POSITIVE_INTEGER: return static_cast<float>(object.via.u64);
    case msgpack::type::NEGATIVE_INTEGER: return static_cast<float>(object.via.i64);
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: return static_cast<float>(object.via.f64);
    default: throw Malformed{};
    }
}

}  // namespace QVPackFields
