#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "model/ModelTestSupport.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"

// Installs a key table holding every key name registered so far plus the model's own and
// the extra names.
inline void installKeysFor(const QVModel& model, std::initializer_list<std::string> extra = {}) {
    model.registerKeys();
    for (const auto& name : extra) registerKeyName(name);
    for (const char* name : {"id", "Class Name", "value", "User ID", "Name", "children", "overridden",
                             "silentOverride", "connectedModelId", "attributeName", "connectedModels",
                             "connectedAttributes"})
        registerKeyName(name);
    QVKeyTable table;
    std::uint32_t id = 0;
    for (const auto& name : registeredKeyNames()) table.emplace(name, id++);
    installKeyTable(table);
}

// The attributes record of a model as a reader finds it after the file round trip.
struct PackedRecord {
    msgpack::object_handle keep;
    QVMessagePackMap map;
};

inline void packRecord(const QVModel& model, PackedRecord& record) {
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    model.pack(written);
    record.map = throughBuffer(written, record.keep);
}

inline std::vector<std::string> attributeNames(const QVModel& model) {
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : model.attributes()) names.push_back(attribute->name());
    return names;
}

// A new model of class T made by its class's own create.
template <class T>
std::shared_ptr<T> make() {
    return std::static_pointer_cast<T>(T::create());
}
