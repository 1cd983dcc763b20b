/*
 * Tests QVModelEntityAsset, an entity that adds an "Asset" reference attribute, making ten
 * attributes in all. It can also expose extra attributes described by an "overrides" list of maps.
 * The fixture builds records from hand-packed override lists, optionally with a stored "Speed"
 * value. It keeps the unpacked and read-back handles in members so the returned maps stay valid.
 * The tests check which records expose attributes and that malformed lists throw and leave the
 * entity unchanged. They also check the written override layout, the round trip, how setAsset
 * drops or moves references, and cloning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/references/QVAttributeAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "support/ControllerTest.h"

namespace {

// One table row: a label for failure output, the override records as name and class pairs, and the
// names expected to be exposed in order.
struct OverrideCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> records;  // name, className
    std::vector<std::string> exposed;
};

class EntityAsset : public ControllerTest {
protected:
    void SetUp() override {
        // The controller fixture must be set up before a model is created.
        ControllerTest::SetUp();
        entity = newEntity();
        // Speed and Color are the only override names whose stored values the tests read, so only
        // they get keys besides "overrides".
        installKeysFor(*entity, {"overrides", "Speed", "Color"});
    }

    static std::shared_ptr<QVModelEntityAsset> newEntity() {
        return std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    }

    static std::shared_ptr<QVModelAsset> newAsset() {
        return std::static_pointer_cast<QVModelAsset>(QVModelAsset::create());
    }

    // A record with the override maps and, when given, a "Speed" value.
    QVMessagePackMap record(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& writeOverrides,
                            bool withSpeed = false) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        writeOverrides(packer);
        overrides = msgpack::unpack(buffer.data(), buffer.size());
        QVMessagePackMap written(zone);
        written.setObject("overrides", overrides.get());
        // The stored value goes under the attribute's own name as a map whose "value" is 6.5f.
        if (withSpeed) {
            QVMessagePackMap speed(zone);
            speed.setFloat("value", 6.5f);
            written.setMap("Speed", speed);
        }
        return throughBuffer(written, keep);
    }

    // Each record is a three-key map that always asks for emptiness, so the tests can see hasEmpty
    // carried onto the exposed attribute.
    static void writeRecords(msgpack::packer<msgpack::sbuffer>& packer,
                             const std::vector<std::pair<std::string, std::string>>& records) {
        packer.pack_array(static_cast<std::uint32_t>(records.size()));
        for (const auto& [name, className] : records) {
            packer.pack_map(3);
            packer.pack("name"), packer.pack(name);
            packer.pack("className"), packer.pack(className);
            packer.pack("hasEmpty"), packer.pack(true);
        }
    }

    static std::vector<std::string> exposedNames(const QVModelEntityAsset& model) {
        std::vector<std::string> names;
        for (const QVBaseAttribute* attribute : model.exposedAttributes()) names.push_back(attribute->name());
        return names;
    }

    std::shared_ptr<QVModelEntityAsset> entity;
    msgpack::zone zone;
    msgpack::object_handle overrides;
    msgpack::object_handle keep;
};

}  // namespace

TEST_F(EntityAsset, HasTheAssetReferenceAfterTheEntityAttributes) {
    const auto names = attributeNames(*entity);
    // Ten attributes with Asset last; no asset is set yet, so the reference reads null.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.back(), "Asset");
    EXPECT_EQ(entity->asset(), nullptr);
    EXPECT_STREQ(entity->assetAttribute()->className(), "QVAttributeAsset");
}

TEST_F(EntityAsset, OverrideRecordsCreateTheExposedAttributes) {
    // A new name is exposed, while a name the entity already has, like Position, exposes nothing.
    // A duplicate name exposes one Speed, and an unknown or empty class exposes nothing. Two valid
    // records keep list order. The count then grows by exactly the number exposed.
    const OverrideCase cases[] = {
        {"new", {{"Speed", "QVAttributeFloat"}}, {"Speed"}},
        {"an entity attribute", {{"Position", "QVAttributeVector3D"}}, {}},
        {"twice", {{"Speed", "QVAttributeFloat"}, {"Speed", "QVAttributeBool"}}, {"Speed"}},
        {"unknown class", {{"Speed", "QVAttributeKey"}}, {}},
        {"empty class", {{"Speed", ""}}, {}},
        {"two", {{"Color", "QVAttributeColor"}, {"Speed", "QVAttributeFloat"}}, {"Color", "Speed"}},
    };
    for (const auto& c : cases) {
        auto fresh = newEntity();
        fresh->unpack(record([&](auto& packer) { writeRecords(packer, c.records); }));
        EXPECT_EQ(exposedNames(*fresh), c.exposed) << c.label;
        EXPECT_EQ(fresh->attributeCount(), 10u + c.exposed.size()) << c.label;
    }
}

TEST_F(EntityAsset, AnExposedAttributeReadsItsStoredValue) {
    // The override record creates Speed, and the stored "Speed" map then supplies its 6.5f value.
    entity->unpack(record([](auto& packer) { writeRecords(packer, {{"Speed", "QVAttributeFloat"}}); }, true));
    auto* speed = entity->attributeAs<QVAttributeFloat>("Speed");
    ASSERT_TRUE(speed);
    // The exposed attribute is appended after Asset.
    EXPECT_EQ(entity->attributes().back(), speed);
    EXPECT_EQ(speed->value(), 6.5f);
    EXPECT_TRUE(speed->hasEmpty());
    EXPECT_EQ(entity->exposedAttributes(), (std::vector<QVBaseAttribute*>{speed}));
}

TEST_F(EntityAsset, ADamagedOverrideListCreatesNothing) {
    // The first damaged list is a plain integer. The second is an array whose items are a nested
    // one-record array and the integer 1. The third is a record with a name and hasVariance but no
    // className.
    const std::function<void(msgpack::packer<msgpack::sbuffer>&)> damaged[] = {
        [](auto& packer) { packer.pack(3); },
        [](auto& packer) { packer.pack_array(2), writeRecords(packer, {{"Speed", "QVAttributeFloat"}}), packer.pack(1); },
        [](auto& packer) {
            packer.pack_array(1), packer.pack_map(2);
            packer.pack("name"), packer.pack("Speed");
            packer.pack("hasVariance"), packer.pack(1);
        },
    };
    for (const auto& write : damaged) {
        auto fresh = newEntity();
        // Each damaged list must throw and leave the ten base attributes, with nothing exposed.
        EXPECT_THROW(fresh->unpack(record(write)), msgpack::type_error);
        EXPECT_EQ(fresh->attributeCount(), 10u);
        EXPECT_TRUE(fresh->exposedAttributes().empty());
    }
}

// 300000 empty maps must unpack without throwing, since the call is outside any EXPECT_THROW, and
// must add no attribute.
TEST_F(EntityAsset, ALongListOfEmptyOverridesExposesNothing) {
    auto fresh = newEntity();
    fresh->unpack(record([](auto& packer) {
        packer.pack_array(300000);
        for (int i = 0; i < 300000; ++i) packer.pack_map(0);
    }));
    EXPECT_EQ(fresh->attributeCount(), 10u);
    EXPECT_TRUE(fresh->exposedAttributes().empty());
}

TEST_F(EntityAsset, WritesOneOverrideMapPerExposedAttribute) {
    entity->unpack(record([](auto& packer) { writeRecords(packer, {{"Speed", "QVAttributeFloat"}}); }));
    msgpack::zone writeZone;
    QVMessagePackMap written(writeZone);
    entity->pack(written);
    const msgpack::object* list = written.find("overrides");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->via.array.size, 1u);
    const msgpack::object& map = list->via.array.ptr[0];
    // Twelve keys in this fixed order. For a Float with emptiness asked, hasVariance is false,
    // hasEmpty, visibility and editableState are true, and sliderMin is a 32-bit float.
    const char* keys[] = {"name",      "className", "hasVariance", "hasEmpty",     "visibility",   "isSlider",
                          "sliderMin", "sliderMax", "stepSize",    "defaultValue", "ticksEnabled", "editableState"};
    ASSERT_EQ(map.via.map.size, 12u);
    for (std::uint32_t i = 0; i < 12; ++i) EXPECT_EQ(map.via.map.ptr[i].key.as<std::string>(), keys[i]);
    EXPECT_EQ(map.via.map.ptr[0].val.as<std::string>(), "Speed");
    EXPECT_EQ(map.via.map.ptr[1].val.as<std::string>(), "QVAttributeFloat");
    EXPECT_FALSE(map.via.map.ptr[2].val.as<bool>());
    EXPECT_TRUE(map.via.map.ptr[3].val.as<bool>());
    EXPECT_TRUE(map.via.map.ptr[4].val.as<bool>());
    EXPECT_EQ(map.via.map.ptr[6].val.type, msgpack::type::FLOAT32);
    EXPECT_TRUE(map.via.map.ptr[11].val.as<bool>());
}

TEST_F(EntityAsset, TheRecordRoundTripKeepsTheExposedAttributes) {
    entity->unpack(record([](auto& packer) { writeRecords(packer, {{"Speed", "QVAttributeFloat"}}); }, true));
    PackedRecord packed;
    packRecord(*entity, packed);
    auto read = newEntity();
    read->unpack(packed.map);
    EXPECT_EQ(exposedNames(*read), (std::vector<std::string>{"Speed"}));
    EXPECT_EQ(read->attributeAs<QVAttributeFloat>("Speed")->value(), 6.5f);
}

// Setting the asset already set sends no Asset change event. It still removes the exposed Speed
// and empties the exposed list, and the asset stays the same.
TEST_F(EntityAsset, SettingTheSameAssetStillDropsTheExposedAttributes) {
    auto asset = newAsset();
    entity->setAsset(asset);
    entity->unpack(record([](auto& packer) { writeRecords(packer, {{"Speed", "QVAttributeFloat"}}); }));
    RecordingConsumer consumer;
    entity->addConsumer(&consumer);
    entity->setAsset(asset);
    entity->removeConsumer(&consumer);
    EXPECT_EQ(std::count(consumer.events.begin(), consumer.events.end(), "attribute Asset 0"), 0);
    EXPECT_FALSE(entity->hasAttribute("Speed"));
    EXPECT_TRUE(entity->exposedAttributes().empty());
    EXPECT_EQ(entity->asset(), asset);
}

TEST_F(EntityAsset, ADifferentAssetMovesTheReference) {
    auto first = newAsset(), second = newAsset();
    // Creating the model with an asset registers its Asset attribute as the one referrer of first.
    auto placed = QVModel::makeModel<QVModelEntityAsset>("placed", first);
    EXPECT_EQ(placed->asset(), first);
    EXPECT_EQ(first->referencingAttributes().size(), 1u);
    RecordingConsumer consumer;
    placed->addConsumer(&consumer);
    placed->setAsset(second);
    placed->removeConsumer(&consumer);
    // Moving to another asset sends exactly one Asset change event and transfers the single
    // reference from first to second.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Asset 0"}));
    EXPECT_TRUE(first->referencingAttributes().empty());
    EXPECT_EQ(second->referencingAttributes(), (std::vector<QVBaseAttribute*>{placed->assetAttribute()}));
}

// A clone exposes its own attribute copies in the same order, shares the same asset, and is still
// a kind of QVModelEntity.
TEST_F(EntityAsset, ACloneExposesItsOwnCopies) {
    entity->setAsset(newAsset());
    entity->unpack(record([](auto& packer) {
        writeRecords(packer, {{"Color", "QVAttributeColor"}, {"Speed", "QVAttributeFloat"}});
    }));
    auto copy = std::static_pointer_cast<QVModelEntityAsset>(entity->clone(false, false));
    EXPECT_EQ(exposedNames(*copy), (std::vector<std::string>{"Color", "Speed"}));
    EXPECT_EQ(copy->exposedAttributes()[1], copy->attribute("Speed"));
    EXPECT_NE(copy->exposedAttributes()[1], entity->attribute("Speed"));
    EXPECT_EQ(copy->asset(), entity->asset());
    EXPECT_TRUE(copy->isKindOf(QVModelEntity::staticTypeId()));
}
