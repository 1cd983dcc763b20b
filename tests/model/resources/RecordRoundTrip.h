#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <msgpack.hpp>

#include "model/ModelTestSupport.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"

// Installs a key table holding every name the models' records can write.
inline void installRegisteredKeys(const QVModel& model) {
    model.registerKeys();
    QVKeyTable table;
    std::uint32_t id = 0;
    for (const char* name : {"id", "Class Name", "value", "User ID"}) table.emplace(name, id++);
    for (const auto& name : registeredKeyNames()) table.emplace(name, id++);
    installKeyTable(table);
}

// A record as text, one line per key in key order, for comparing two records.
inline std::string recordText(const QVMessagePackMap& map) {
    std::map<std::string, std::string> lines;
    for (const auto& [key, object] : map.entries()) {
        std::ostringstream text;
        text << object;
        lines[keyNameForId(key)] = text.str();
    }
    std::string all;
    for (const auto& [name, value] : lines) all += name + " = " + value + "\n";
    return all;
}

inline std::string attributesRecord(const QVModel& model) {
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    model.pack(map);
    return recordText(map);
}

inline std::string connectionsRecord(const QVModel& model) {
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    model.packConnections(map);
    return recordText(map);
}

// Writes the source's two records through MessagePack buffers and reads them
// into the target, as the loader's two passes do.
inline void copyThroughRecords(const QVModel& source, QVModel& target) {
    installRegisteredKeys(source);
    msgpack::object_handle keepAttributes;
    msgpack::object_handle keepConnections;
    {
        msgpack::zone zone;
        QVMessagePackMap attributes(zone);
        source.pack(attributes);
        target.unpack(throughBuffer(attributes, keepAttributes));
    }
    msgpack::zone zone;
    QVMessagePackMap connections(zone);
    source.packConnections(connections);
    target.unpackConnections(throughBuffer(connections, keepConnections));
}
