#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <msgpack.hpp>

#include "model/ModelTestSupport.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"

// The quiet NaN the attribute tables feed in.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every key name the typed attribute records use, plus the given attribute names.
inline void installAttributeKeys(std::initializer_list<std::string> attributeNames = {}) {
    std::vector<std::string> names{"variableValue", "isEmpty", "animations", "points", "preset", "state",
                                   "animation", "enum", "isXEmpty", "isYEmpty", "isZEmpty", "animationsX",
                                   "animationsY", "animationsZ", "gradients", "pos", "color",
                                   "excludedFromAtlasState"};
    names.insert(names.end(), attributeNames.begin(), attributeNames.end());
    QVKeyTable table;
    std::uint32_t id = 0;
    for (const char* name : {"id", "Class Name", "value", "User ID", "Name", "children", "overridden",
                             "silentOverride", "connectedModelId", "attributeName", "connectedModels",
                             "connectedAttributes"})
        table.emplace(name, id++);
    for (const auto& name : names) table.emplace(name, id++);
    installKeyTable(table);
}

// One test model whose consumer records every change its attributes report.
class WatchedModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        installKeys();
        model->addConsumer(&consumer);
    }
    void TearDown() override { model->removeConsumer(&consumer); }

    // The key table the records of a test need; fixtures with attributes of their own add them.
    virtual void installKeys() { installAttributeKeys(); }

    // Value changes only; attaching an attribute is a change of another kind.
    std::size_t changes() const {
        return std::count_if(consumer.events.begin(), consumer.events.end(),
                             [](const std::string& event) { return event.ends_with(" 0"); });
    }

    std::shared_ptr<TestModel> model = TestModel::make();
    RecordingConsumer consumer;
};

// The key names a map holds, sorted.
inline std::vector<std::string> keyNames(const QVMessagePackMap& map) {
    std::vector<std::string> names;
    for (const auto& entry : map.entries()) names.push_back(keyNameForId(entry.first));
    std::sort(names.begin(), names.end());
    return names;
}

// The keys an attribute's pack writes, sorted.
inline std::vector<std::string> packedKeys(const QVBaseAttribute& attribute) {
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    attribute.pack(map);
    return keyNames(map);
}

// Packs one attribute's values, passes them through a real MessagePack buffer and reads
// them into another attribute.
inline void copyThroughRecord(const QVBaseAttribute& from, QVBaseAttribute& to) {
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    from.pack(written);
    msgpack::object_handle keep;
    const QVMessagePackMap read = throughBuffer(written, keep);
    to.unpack(read);
}

// A map for reading built from (key name, value) pairs, as a decoded record would hold.
class RecordBuilder {
public:
    template <typename T>
    RecordBuilder& with(const std::string& name, const T& value) {
        map_.setObject(name, msgpack::object(value, zone_));
        return *this;
    }
    RecordBuilder& withObject(const std::string& name, const msgpack::object& value) {
        map_.setObject(name, value);
        return *this;
    }
    // Decoded from bytes, with no zone, as the loader hands records over.
    QVMessagePackMap read() {
        read_ = throughBuffer(map_, keep_);
        return read_;
    }
    msgpack::zone& zone() { return zone_; }

private:
    msgpack::zone zone_;
    QVMessagePackMap map_{zone_};
    msgpack::object_handle keep_;
    QVMessagePackMap read_;
};
