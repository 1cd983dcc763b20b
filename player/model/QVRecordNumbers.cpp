/*
 * Converts between MessagePack arrays and plain float buffers: reading demands exactly count
 * elements, and writing places the elements in the caller's zone, so they live as long as that
 * zone.
 */
#include "model/QVRecordNumbers.h"

#include <msgpack.hpp>

void readFloatArray(const msgpack::object& object, float* values, std::size_t count) {
    // A length mismatch is refused rather than truncated or padded: three numbers where four are
    // expected raise the type error.
    if (object.type != msgpack::type::ARRAY || object.via.array.size != count) throw msgpack::type_error();
    for (std::size_t i = 0; i < count; ++i) values[i] = QVMessagePackMap::toFloat(object.via.array.ptr[i]);
}

msgpack::object makeFloatArray(const float* values, std::size_t count, msgpack::zone& zone) {
    msgpack::object object;
    object.type = msgpack::type::ARRAY;
    object.via.array.size = static_cast<std::uint32_t>(count);
    object.via.array.ptr = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * count));
    for (std::size_t i = 0; i < count; ++i) object.via.array.ptr[i] = msgpack::object(values[i]);
    return object;
}
