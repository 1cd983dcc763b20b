#pragma once

#include <array>
#include <cstddef>

#include "model/QVMessagePackMap.h"

// Reads an array of exactly count numbers (integers or floats) as floats; any other
// object raises the MessagePack type error.
void readFloatArray(const msgpack::object& object, float* values, std::size_t count);
// An array of 32-bit float objects allocated in the zone.
msgpack::object makeFloatArray(const float* values, std::size_t count, msgpack::zone& zone);

template <std::size_t N>
std::array<float, N> floatArray(const msgpack::object& object) {
    std::array<float, N> values{};
    readFloatArray(object, values.data(), N);
    return values;
}

template <std::size_t N>
msgpack::object floatArrayObject(const std::array<float, N>& values, msgpack::zone& zone) {
    return makeFloatArray(values.data(), N, zone);
}
