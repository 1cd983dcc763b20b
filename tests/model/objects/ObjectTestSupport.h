#pragma once

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "model/ModelTestSupport.h"
#include "model/QVAnimationCurve.h"
#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeValue.h"
#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVBaseAttributePoint.h"

// A curve that holds one value at every time.
inline QVAnimationCurve* flatCurve(float value) {
    auto curve = QVAnimationCurve::newDefault();
    curve->addKey(value, 0.0f, true);
    return curve.release();
}

inline std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// An attribute's value as text: "true", "200", "(1, 1)", "(255, 255, 255, 255)", a text
// in quotes, or "-" for an attribute without a value.
inline std::string describe(const QVBaseAttribute* attribute) {
    if (auto* a = dynamic_cast<const QVBaseAttributeFundamental<bool>*>(attribute)) return a->value() ? "true" : "false";
    if (auto* a = dynamic_cast<const QVBaseAttributeFundamental<std::int32_t>*>(attribute)) return std::to_string(a->value());
    if (auto* a = dynamic_cast<const QVBaseAttributeFundamental<float>*>(attribute)) return numberText(a->value());
    if (auto* a = dynamic_cast<const QVBaseAttributePoint*>(attribute))
        return "(" + numberText(a->value().x) + ", " + numberText(a->value().y) + ")";
    if (auto* a = dynamic_cast<const QVAttributeValue<engine::Size>*>(attribute))
        return "(" + numberText(a->value().width) + ", " + numberText(a->value().height) + ")";
    if (auto* a = dynamic_cast<const QVAttributeValue<engine::Color4F>*>(attribute)) {
        const engine::Color4F& c = a->value();
        return "(" + numberText(c.r) + ", " + numberText(c.g) + ", " + numberText(c.b) + ", " + numberText(c.a) + ")";
    }
    if (auto* a = dynamic_cast<const QVAttributeString*>(attribute)) return "\"" + a->value() + "\"";
    return "-";
}

// "Name:class=value" for every attribute of the model's list, in order.
inline std::vector<std::string> describeAttributes(const QVModel& model) {
    std::vector<std::string> lines;
    for (const QVBaseAttribute* attribute : model.attributes())
        lines.push_back(attribute->name() + ":" + attribute->className() + "=" + describe(attribute));
    return lines;
}

// Installs a key table holding every key name the models register, as the game-data
// writer builds "Keys.pack".
inline void installKeysOf(const std::vector<std::shared_ptr<QVModel>>& models) {
    for (const auto& model : models) model->registerKeys();
    for (const char* name : {"id", "Class Name", "children", "value"}) registerKeyName(name);
    QVKeyTable table;
    std::uint32_t id = 0;
    for (const std::string& name : registeredKeyNames()) table.emplace(name, id++);
    installKeyTable(table);
}

// The bytes of a record as the record files hold it.
template <class Pack>
std::string recordBytes(Pack pack) {
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    pack(map);
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, map.toObject(zone));
    return std::string(buffer.data(), buffer.size());
}

// A record as text with every map's entries in key order, so that two records can be
// compared whatever order their maps keep.
inline std::string canonicalText(const msgpack::object& object) {
    if (object.type == msgpack::type::MAP) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (std::uint32_t i = 0; i < object.via.map.size; ++i)
            entries.emplace_back(canonicalText(object.via.map.ptr[i].key), canonicalText(object.via.map.ptr[i].val));
        std::sort(entries.begin(), entries.end());
        std::string text = "{";
        for (const auto& [key, value] : entries) text += key + ":" + value + ",";
        return text + "}";
    }
    if (object.type == msgpack::type::ARRAY) {
        std::string text = "[";
        for (std::uint32_t i = 0; i < object.via.array.size; ++i) text += canonicalText(object.via.array.ptr[i]) + ",";
        return text + "]";
    }
    std::ostringstream text;
    text << object;
    return text.str();
}

template <class Pack>
std::string recordText(Pack pack) {
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    pack(map);
    return canonicalText(map.toObject(zone));
}
