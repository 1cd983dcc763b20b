#pragma once

#include <cstdint>
#include <string_view>

#include "model/QVMessagePackMap.h"

// How each value type of the fundamental attributes is written and which MessagePack forms
// it accepts when read (by a plain name or a QVKeyName). A getter leaves the value alone
// when the key is absent and raises the MessagePack type error for any other form.
template <typename T>
struct QVFundamentalRecord;

template <>
struct QVFundamentalRecord<bool> {
    static void write(QVMessagePackMap& map, std::string_view key, bool value) { map.setBool(key, value); }
    template <class Key>
    static void read(const QVMessagePackMap& map, const Key& key, bool& value) { map.getBool(key, value); }
};

template <>
struct QVFundamentalRecord<std::int32_t> {
    static void write(QVMessagePackMap& map, std::string_view key, std::int32_t value) { map.setInt(key, value); }
    template <class Key>
    static void read(const QVMessagePackMap& map, const Key& key, std::int32_t& value) { map.getInt(key, value); }
};

template <>
struct QVFundamentalRecord<std::uint32_t> {
    static void write(QVMessagePackMap& map, std::string_view key, std::uint32_t value) { map.setUInt(key, value); }
    template <class Key>
    static void read(const QVMessagePackMap& map, const Key& key, std::uint32_t& value) {
        map.getUInt(key, value);
    }
};

template <>
struct QVFundamentalRecord<float> {
    static void write(QVMessagePackMap& map, std::string_view key, float value) { map.setFloat(key, value); }
    template <class Key>
    static void read(const QVMessagePackMap& map, const Key& key, float& value) {
        map.getFloat(key, value);
    }
};

template <>
struct QVFundamentalRecord<double> {
    static void write(QVMessagePackMap& map, std::string_view key, double value) { map.setDouble(key, value); }
    template <class Key>
    static void read(const QVMessagePackMap& map, const Key& key, double& value) {
        map.getDouble(key, value);
    }
};
