/*
 * Tests QVModelComponentScript, whose attributes beyond Name and Self are declared at run time.
 * Those attributes travel in the record as an "attributes" list of descriptor maps, next to the
 * script text. SetUp makes a fresh script and installs the record keys the tests use.
 * recordWithDescriptors packs a hand-written descriptor list and places it under "attributes". It
 * then reads the map back through a buffer, so unpack sees the same shape a stored record has. The
 * tests cover the default state, the round trip, key order, skipped descriptors, malformed list
 * items, Bool emptiness, cloning and the order of written descriptor fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/QVAttributeFactory.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/QVModelComponentScript.h"

namespace {

class ComponentScript : public ::testing::Test {
protected:
    void SetUp() override {
        script = newScript();
        // Besides the two record keys, the list names every attribute the descriptor tests
        // declare, so each can be found by name.
        installKeysFor(*script, {"attributes", "script", "Speed", "Fire", "Count", "Offset", "Flag"});
    }

    static std::shared_ptr<QVModelComponentScript> newScript() {
        return std::static_pointer_cast<QVModelComponentScript>(QVModelComponentScript::create());
    }

    // A record holding only "attributes", written from raw MessagePack maps.
    QVMessagePackMap recordWithDescriptors(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& write) {
        // The unpacked descriptors live in a fixture handle because msgpack objects point into
        // their handle's zone. The written map uses the fixture zone, and the read-back copy is
        // held by keep, so the returned map stays valid after this call.
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        write(packer);
        descriptors = msgpack::unpack(buffer.data(), buffer.size());
        QVMessagePackMap written(zone);
        written.setObject("attributes", descriptors.get());
        return throughBuffer(written, keep);
    }

    std::shared_ptr<QVModelComponentScript> script;
    msgpack::zone zone;
    msgpack::object_handle descriptors;
    msgpack::object_handle keep;
};

}  // namespace

TEST_F(ComponentScript, StartsWithNameSelfAndTheDefaultScript) {
    EXPECT_EQ(attributeNames(*script), (std::vector<std::string>{"Name", "Self"}));
    EXPECT_EQ(script->name(), "Script");
    EXPECT_EQ(script->attribute("Self")->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_EQ(script->script(),
              "function init(){\n\n}\n\nfunction start(){\n\n}\n\nfunction update(dt){\n\n}\n\n"
              "function signal(name, value, sender){\n\n}\n\n"
              "function requested(name, arg, sender){\n    return this;\n}\n");
}

TEST_F(ComponentScript, DeclaredAttributesSurviveTheRecordRoundTrip) {
    auto* speed = createAttribute("QVAttributeFloat", "Speed", script.get());
    // Emptiness is allowed before the value is set, and both must survive the round trip.
    static_cast<QVAttributeFloat*>(speed)->setHasEmpty(true);
    static_cast<QVAttributeFloat*>(speed)->setValue(2.5f);
    speed->setHasVariance(1);
    // Fire is a plain QVAttribute used only as an input port; Offset gets an output port.
    createAttribute("QVAttribute", "Fire", script.get())->setPortType(QVBaseAttribute::kInputPort);
    createAttribute("QVAttributePoint", "Offset", script.get())->setPortType(QVBaseAttribute::kOutputPort);
    script->setScript("function update(dt){}");
    // This runs after the attributes are declared and the text is set, just before packing, as in
    // the scheme test.
    installKeysFor(*script);

    PackedRecord record;
    packRecord(*script, record);
    auto read = newScript();
    read->unpack(record.map);

    EXPECT_EQ(read->script(), "function update(dt){}");
    EXPECT_EQ(attributeNames(*read), (std::vector<std::string>{"Name", "Self", "Speed", "Fire", "Offset"}));
    // Every read-back declared attribute is overridable, even though none was marked so on the
    // original.
    for (const char* name : {"Speed", "Fire", "Offset"}) {
        QVBaseAttribute* copy = read->attribute(name);
        QVBaseAttribute* original = script->attribute(name);
        EXPECT_STREQ(copy->className(), original->className()) << name;
        EXPECT_EQ(copy->connectionType(), original->connectionType()) << name;
        EXPECT_EQ(copy->hasVariance(), original->hasVariance()) << name;
        EXPECT_TRUE(copy->overridable()) << name;
    }
    EXPECT_TRUE(read->attributeAs<QVAttributeFloat>("Speed")->hasEmpty());
    EXPECT_EQ(read->attributeAs<QVAttributeFloat>("Speed")->value(), 2.5f);
    // Offset never had emptiness allowed, so the read copy must not gain it.
    EXPECT_FALSE(read->attributeAs<QVAttributePoint>("Offset")->hasEmpty());
    EXPECT_EQ(read->attribute("Self")->connectionType(), QVBaseAttribute::kOutputPort);
    // Self keeps its output port but, unlike the declared attributes, is not overridable.
    EXPECT_FALSE(read->attribute("Self")->overridable());
}

// An empty map has neither "attributes" nor "script", so the script keeps Name, Self and the
// default text.
TEST_F(ComponentScript, ARecordWithoutItsKeysKeepsTheDefaults) {
    QVMessagePackMap empty;
    script->unpack(empty);
    EXPECT_EQ(attributeNames(*script), (std::vector<std::string>{"Name", "Self"}));
    EXPECT_EQ(script->script(), QVModelComponentScript::kDefaultScript);
}

// The first map puts an unknown key first and "name" last; the unknown key is ignored. Its
// connectionType of 2 reads back as kOutputPort. The second map has no connectionType. The
// declared order follows the list, Flag then Count.
TEST_F(ComponentScript, DescriptorsAreReadByKeyInAnyOrder) {
    auto record = recordWithDescriptors([](auto& packer) {
        packer.pack_array(2);
        packer.pack_map(4);
        packer.pack("unknown"), packer.pack(7);
        packer.pack("connectionType"), packer.pack(2);
        packer.pack("className"), packer.pack("QVAttributeBool");
        packer.pack("name"), packer.pack("Flag");
        packer.pack_map(3);
        packer.pack("name"), packer.pack("Count");
        packer.pack("hasEmpty"), packer.pack(true);
        packer.pack("className"), packer.pack("QVAttributeInt");
    });
    script->unpack(record);
    EXPECT_EQ(attributeNames(*script), (std::vector<std::string>{"Name", "Self", "Flag", "Count"}));
    EXPECT_EQ(script->attribute("Flag")->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_STREQ(script->attribute("Count")->className(), "QVAttributeInt");
}

// Four descriptors are sent. The first names the existing Self with another class, and the next
// two name Speed with QVAttributeStringMap and with an empty class. The last names Speed as
// QVAttributeFloat with connectionType 1. Afterwards the test expects Self unchanged and Speed
// with the input port.
TEST_F(ComponentScript, DescriptorsThatDeclareNothingNewAreSkipped) {
    auto record = recordWithDescriptors([](auto& packer) {
        packer.pack_array(4);
        for (const char* className : {"QVAttributeString", "QVAttributeStringMap", ""}) {
            packer.pack_map(2);
            // Only the QVAttributeString descriptor is named Self; the others are named Speed.
            packer.pack("name"), packer.pack(std::string(className) == "QVAttributeString" ? "Self" : "Speed");
            packer.pack("className"), packer.pack(className);
        }
        packer.pack_map(3);
        packer.pack("name"), packer.pack("Speed");
        packer.pack("className"), packer.pack("QVAttributeFloat");
        packer.pack("connectionType"), packer.pack(1);
    });
    script->unpack(record);
    EXPECT_EQ(attributeNames(*script), (std::vector<std::string>{"Name", "Self", "Speed"}));
    EXPECT_EQ(script->attribute("Self")->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_STREQ(script->attribute("Self")->className(), "QVAttribute");
    EXPECT_EQ(script->attribute("Speed")->connectionType(), QVBaseAttribute::kInputPort);
}

// Each descriptor holds one list item that is an array of 1 or 3 strings instead of 2. Unpack must
// throw msgpack::type_error and leave a fresh script with only Name and Self, so nothing from the
// bad descriptor remains.
TEST_F(ComponentScript, AListItemThatIsNotAPairIsATypeError) {
    for (int strings : {1, 3}) {
        auto record = recordWithDescriptors([strings](auto& packer) {
            packer.pack_array(1);
            packer.pack_map(3);
            packer.pack("name"), packer.pack("Speed");
            packer.pack("className"), packer.pack("QVAttributeFloat");
            // The comma expressions pack the key, an outer array of one item, and then the inner
            // item array whose strings follow in the loop.
            packer.pack("listItems"), packer.pack_array(1), packer.pack_array(strings);
            for (int i = 0; i < strings; ++i) packer.pack("item");
        });
        auto fresh = newScript();
        EXPECT_THROW(fresh->unpack(record), msgpack::type_error) << strings;
        EXPECT_EQ(fresh->attributeCount(), 2u) << strings;
    }
}

// A Bool descriptor asking for emptiness is read, but the attribute still reports hasEmpty false.
TEST_F(ComponentScript, MayBeEmptyMeansNothingToABool) {
    auto record = recordWithDescriptors([](auto& packer) {
        packer.pack_array(1);
        packer.pack_map(3);
        packer.pack("name"), packer.pack("Flag");
        packer.pack("className"), packer.pack("QVAttributeBool");
        packer.pack("hasEmpty"), packer.pack(true);
    });
    script->unpack(record);
    EXPECT_FALSE(script->attributeAs<QVAttributeBool>("Flag")->hasEmpty());
}

TEST_F(ComponentScript, ACloneCopiesTheDeclaredAttributesAndTheText) {
    auto* speed = createAttribute("QVAttributeFloat", "Speed", script.get());
    speed->setOverridable(true);
    // The overridden flag must reach the clone along with the attribute itself.
    speed->setOverridden(true);
    script->setScript("x");
    auto copy = std::static_pointer_cast<QVModelComponentScript>(script->clone(false, false));
    EXPECT_EQ(copy->script(), "x");
    EXPECT_EQ(attributeNames(*copy), attributeNames(*script));
    EXPECT_TRUE(copy->attribute("Speed")->overridden());
    EXPECT_TRUE(copy->isKindOf(QVModelComponent::staticTypeId()));
}

TEST_F(ComponentScript, WrittenDescriptorsCarryEveryFieldInOrder) {
    msgpack::zone writeZone;
    QVMessagePackMap written(writeZone);
    script->pack(written);
    const msgpack::object* list = written.find("attributes");
    ASSERT_TRUE(list);
    // A fresh script packs two descriptors, and the test reads the second one as Self.
    ASSERT_EQ(list->via.array.size, 2u);
    const msgpack::object& self = list->via.array.ptr[1];
    ASSERT_EQ(self.via.map.size, 15u);
    // The keys are compared exactly as the writer spells them, in this fixed order.
    const char* keys[] = {"name",         "className", "connectionType", "editable",     "overidden",
                          "essential",    "listItems", "hasVariance",    "hasEmpty",     "isSlider",
                          "sliderMin",    "sliderMax", "stepSize",       "defaultValue", "ticksEnabled"};
    for (std::uint32_t i = 0; i < 15; ++i) EXPECT_EQ(self.via.map.ptr[i].key.as<std::string>(), keys[i]);
    EXPECT_EQ(self.via.map.ptr[0].val.as<std::string>(), "Self");
    EXPECT_EQ(self.via.map.ptr[1].val.as<std::string>(), "QVAttribute");
    // Self's connectionType is written as 2, the same value that reads back as kOutputPort in the
    // descriptor test.
    EXPECT_EQ(self.via.map.ptr[2].val.as<int>(), 2);
    // Index 10 is sliderMin, which is written as a 32-bit float.
    EXPECT_EQ(self.via.map.ptr[10].val.type, msgpack::type::FLOAT32);
}
