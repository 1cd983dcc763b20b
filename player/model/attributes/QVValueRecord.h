#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color4F.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "model/QVMessagePackMap.h"
#include "model/QVRecordNumbers.h"

// How each value type of the value attributes is written under a key and read back. A
// read leaves the value alone when the key is absent; a present key of another form, or an
// array of another length, raises the MessagePack type error.
template <typename T>
struct QVValueRecord;

using QVStringMap = std::unordered_map<std::string, std::string>;

template <>
struct QVValueRecord<QVStringMap> {
    static void write(QVMessagePackMap& map, std::string_view key, const QVStringMap& value) {
        map.setStringMap(key, value);
    }
    static void read(const QVMessagePackMap& map, std::string_view key, QVStringMap& value) {
        map.getStringMap(key, value);
    }
};

// Composite values are arrays of 32-bit floats.
template <typename T, std::size_t N>
struct QVFloatArrayRecord {
    static void write(QVMessagePackMap& map, std::string_view key, const T& value) {
        map.setObject(key, floatArrayObject<N>(QVValueRecord<T>::toArray(value), map.zone()));
    }
    static void read(const QVMessagePackMap& map, std::string_view key, T& value) {
        if (const msgpack::object* object = map.find(key)) value = QVValueRecord<T>::fromArray(floatArray<N>(*object));
    }
};

template <>
struct QVValueRecord<engine::Rect> : QVFloatArrayRecord<engine::Rect, 4> {
    static std::array<float, 4> toArray(const engine::Rect& r) {
        return {r.origin.x, r.origin.y, r.size.width, r.size.height};
    }
    static engine::Rect fromArray(const std::array<float, 4>& a) { return engine::Rect(a[0], a[1], a[2], a[3]); }
};

template <>
struct QVValueRecord<engine::Size> : QVFloatArrayRecord<engine::Size, 2> {
    static std::array<float, 2> toArray(const engine::Size& s) { return {s.width, s.height}; }
    static engine::Size fromArray(const std::array<float, 2>& a) { return engine::Size(a[0], a[1]); }
};

template <>
struct QVValueRecord<engine::Color4F> : QVFloatArrayRecord<engine::Color4F, 4> {
    static std::array<float, 4> toArray(const engine::Color4F& c) { return {c.r, c.g, c.b, c.a}; }
    static engine::Color4F fromArray(const std::array<float, 4>& a) { return engine::Color4F(a[0], a[1], a[2], a[3]); }
};
