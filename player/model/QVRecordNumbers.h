#pragma once

#include <array>
#include <cstddef>

#include <msgpack.hpp>

#include "model/QVMessagePackMap.h"

// An array of exactly N numbers (integers or floats), converted to float; any other object
// raises the MessagePack type error.
template <std::size_t N>
std::array<float, N> floatArray(const msgpack::object& object) {
    if (object.type != msgpack::type::ARRAY || object.via.array.size != N) throw msgpack::type_error();
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = QVMessagePackMap::toFloat(object.via.array.ptr[i]);
    return values;
}

// An array of 32-bit float objects allocated in the zone.
template <std::size_t N>
msgpack::object floatArrayObject(const std::array<float, N>& values, msgpack::zone& zone) {
    msgpack::object object;
    object.type = msgpack::type::ARRAY;
    object.via.array.size = N;
    object.via.array.ptr = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * N));
    for (std::size_t i = 0; i < N; ++i) object.via.array.ptr[i] = msgpack::object(values[i]);
    return object;
}
