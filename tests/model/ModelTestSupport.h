/*
 * Supplies the model-layer tests with small concrete doubles: two model classes forming a class
 * chain, a reference attribute and a notification recorder, plus helpers that install key tables
 * and push a map through packed bytes. Each model class pairs className, typeId and isKindOf with
 * a clone that builds its own concrete type, so type checks and copies can be tested on real
 * subclasses. Key tables assign ids by position, and a test installs one before packing or reading
 * records that use those names.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include <msgpack.hpp>

#include "model/QVAttribute.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"
#include "model/QVModelConsumer.h"
#include "model/QVRecordReader.h"

// A concrete model for tests of the model layer.
class TestModel : public QVModel {
public:
    explicit TestModel(const std::string& name = "Test") : QVModel(name) {}
    TestModel(const TestModel& source) : QVModel(source) {}

    const char* className() const override { return "TestModel"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    // Answers true for its own id and defers to the base for the rest, so a TestModel counts as a
    // QVModel but never as an OtherTestModel.
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<TestModel>(cloneChildren, registerCopy);
    }
    static QVTypeId staticTypeId() { return qvTypeIdOf<TestModel>(); }
    static std::shared_ptr<TestModel> make(const std::string& name = "Test") { return makeModel<TestModel>(name); }
};

// A second class, derived from the first, for exact-class tests.
class OtherTestModel : public TestModel {
public:
    explicit OtherTestModel(const std::string& name = "Other") : TestModel(name) {}
    OtherTestModel(const OtherTestModel& source) : TestModel(source) {}

    const char* className() const override { return "OtherTestModel"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    // Chaining to TestModel makes an OtherTestModel a kind of both TestModel and QVModel, while
    // its className and typeId still set it apart as the exact class.
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || TestModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<OtherTestModel>(cloneChildren, registerCopy);
    }
    static QVTypeId staticTypeId() { return qvTypeIdOf<OtherTestModel>(); }
    static std::shared_ptr<OtherTestModel> make(const std::string& name = "Other") {
        return makeModel<OtherTestModel>(name);
    }
};

// A reference attribute that answers the type id of any class it is told to,
// standing in for the model-reference attributes the controller follows.
class FakeReferenceAttribute : public QVAttribute {
public:
    // The type id and referenced model are fixed at construction and returned unchanged, so a test
    // can point it at any model under any class id.
    FakeReferenceAttribute(const std::string& name, QVModel* owner, QVTypeId typeId,
                           std::shared_ptr<QVModel> model)
        : QVAttribute(name, owner), typeId_(typeId), model_(std::move(model)) {}

    QVTypeId typeId() const override { return typeId_; }
    std::shared_ptr<QVModel> referencedModel() const override { return model_; }

private:
    QVTypeId typeId_;
    std::shared_ptr<QVModel> model_;
};

// Records every notification as a line of text.
class RecordingConsumer : public QVModelConsumer {
public:
    explicit RecordingConsumer(std::string tag = "") : tag_(std::move(tag)) {}
    void modelChanged(const std::shared_ptr<QVModel>&) override { events.push_back(tag_ + "changed"); }
    void attributeChanged(QVBaseAttribute* attribute, int kind) override {
        // The tag is prefixed with no separator: tag "a:", attribute "Width" and kind 2 give
        // "a:attribute Width 2".
        events.push_back(tag_ + "attribute " + attribute->name() + " " + std::to_string(kind));
    }
    void childAdded(const std::shared_ptr<QVModel>&, const std::shared_ptr<QVModel>& child) override {
        events.push_back(tag_ + "added " + child->name());
    }
    void childRemoved(const std::shared_ptr<QVModel>&, const std::shared_ptr<QVModel>& child) override {
        events.push_back(tag_ + "removed " + child->name());
    }
    std::vector<std::string> events;

private:
    std::string tag_;
};

// Installs a key table whose ids are the names' positions.
inline void installKeys(std::initializer_list<std::string> names) {
    QVKeyTable table;
    std::uint32_t id = 0;
    // Ids follow the list order from zero: {"x", "y"} gives x the id 0 and y the id 1.
    for (const auto& name : names) table.emplace(name, id++);
    installKeyTable(table);
}

// Every key name the base model and attribute records use.
inline void installModelKeys(std::initializer_list<std::string> extra = {}) {
    QVKeyTable table;
    std::uint32_t id = 0;
    // These twelve base names take ids 0 to 11 in this order.
    for (const char* name : {"id", "Class Name", "value", "User ID", "Name", "children", "overridden", "silentOverride",
                             "connectedModelId", "attributeName", "connectedModels", "connectedAttributes"})
        table.emplace(name, id++);
    // Extra names continue the count, so the first extra gets id 12.
    for (const auto& name : extra) table.emplace(name, id++);
    installKeyTable(table);
}

// Packs a map into bytes and decodes it again, as a record file goes.
inline QVMessagePackMap throughBuffer(const QVMessagePackMap& map, msgpack::object_handle& keep) {
    msgpack::zone zone;
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, map.toObject(zone));
    // The decode limits are derived from the packed size, as for a record file; the handle goes to
    // the caller's keep so the unpacked objects stay alive while the returned map is used.
    keep = msgpack::unpack(buffer.data(), buffer.size(), nullptr, nullptr,
                           QVRecordReader::decodeLimits(buffer.size()));
    QVMessagePackMap read;
    read.addEntries(keep.get());
    return read;
}
