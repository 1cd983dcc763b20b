#pragma once

#include <array>
#include <cstddef>

#include <msgpack.hpp>

#include "model/QVNumericConversion.h"

// Numbers as the records hold them: a positive or negative integer or a 32- or 64-bit float.
// Any other object raises the MessagePack type error.

inline double numberAsDouble(const msgpack::object& object) {
    switch (object.type) {
    case msgpack::type::POSITIVE_INTEGER: return static_cast<double>(object.via.u64);
    case msgpack::type::NEGATIVE_INTEGER: return static_cast<double>(object.via.i64);
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: return object.via.f64;
    default: throw msgpack::type_error();
    }
}

inline float numberAsFloat(const msgpack::object& object) {
    return narrowToFloat(numberAsDouble(object));
}

// An array of exactly N numbers, converted to float.
template <std::size_t N>
std::array<float, N> floatArray(const msgpack::object& object) {
    if (object.type != msgpack::type::ARRAY || object.via.array.size != N) throw msgpack::type_error();
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = numberAsFloat(object.via.array.ptr[i]);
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
