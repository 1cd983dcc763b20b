/*
 * Checks, for each model class named in the instantiation, that a model's attribute record and
 * connection record can be packed, passed through a byte buffer and unpacked into a new model of
 * the same class, and then come out the same. fillAttributes moves every value attribute off its
 * default, so a field that is dropped or misread shows up as a difference. The reference
 * attributes are pointed at an object, an asset and a sprite container that are added to the
 * shared controller, so the connection record has ids to write and to resolve. A key table built
 * from the source's keys is installed before packing, and TearDown empties it again.
 */
#include <gtest/gtest.h>

#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelObject.h"
#include "model/references/QVAttributeAsset.h"
#include "model/references/QVAttributeObject.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "support/ControllerTest.h"

namespace {

// Gives every value attribute a value other than its default, silently.
void fillAttributes(QVModel& model) {
    // The casts are tried in order and the first match wins. Attributes of none of these types,
    // such as the references, keep their values.
    for (QVBaseAttribute* attribute : model.attributes()) {
        // The bool is flipped instead of set to true, because the default could be either value.
        if (auto* a = dynamic_cast<QVBaseAttributeFundamental<bool>*>(attribute)) a->setValue(!a->value(), true);
        else if (auto* a = dynamic_cast<QVBaseAttributeFundamental<std::int32_t>*>(attribute)) a->setValue(3, true);
        else if (auto* a = dynamic_cast<QVBaseAttributeFundamental<float>*>(attribute)) a->setValue(7.5f, true);
        else if (auto* a = dynamic_cast<QVBaseAttributePoint*>(attribute)) a->setValue({1.5f, 2.0f}, true);
        else if (auto* a = dynamic_cast<QVAttributeValue<engine::Size>*>(attribute)) a->setValue({12, 34}, true);
        else if (auto* a = dynamic_cast<QVAttributeValue<engine::Color4F>*>(attribute)) a->setValue({1, 2, 3, 4}, true);
        else if (auto* a = dynamic_cast<QVAttributeString*>(attribute)) a->setValue("text of " + a->name(), true);
    }
}

// The parameter is a class name passed to the controller's createModel, and it also becomes the
// test's name.
class ObjectRecordRoundTrip : public ControllerTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        ControllerTest::TearDown();
        // Installing an empty table after the base teardown keeps the key ids set by installKeysOf
        // from reaching later tests.
        installKeyTable({});
    }
};

}  // namespace

// The records of a filled model, read into a new model of the class, are written again
// unchanged; references are resolved against the registered models they name.
TEST_P(ObjectRecordRoundTrip, RecordsReadBackToTheSameRecords) {
    QVModelController* controller = QVModelController::shared();
    std::shared_ptr<QVModel> source = controller->createModel(GetParam());
    // If the controller cannot make the named class, the test stops here instead of dereferencing
    // a null model.
    ASSERT_TRUE(source);
    fillAttributes(*source);

    auto object = QVModelObject::create();
    auto asset = QVModelAsset::create();
    auto container = QVModelSpriteContainer::create();
    // The targets are registered before any reference is set. Their ids are what packConnections
    // writes and what unpackConnections looks up.
    for (const auto& target : {object, asset, container}) controller->addModel(target);
    for (QVBaseAttribute* attribute : source->attributes()) {
        // Each reference kind is given the target of its own class. A reference of none of these
        // kinds is left empty.
        if (auto* a = dynamic_cast<QVAttributeObject*>(attribute)) a->setModel(std::static_pointer_cast<QVModelObject>(object));
        else if (auto* a = dynamic_cast<QVAttributeAsset*>(attribute)) a->setModel(std::static_pointer_cast<QVModelAsset>(asset));
        else if (auto* a = dynamic_cast<QVAttributeSprite*>(attribute))
            a->setSprite(std::static_pointer_cast<QVModelSpriteContainer>(container));
    }

    // The table has to exist before pack runs, and it holds only keys that the source and the four
    // fixed names register.
    installKeysOf({source});
    // The zone owns the maps' memory, so it must outlive both maps.
    msgpack::zone zone;
    QVMessagePackMap attributes(zone), connections(zone);
    source->pack(attributes);
    source->packConnections(connections);
    // The handles keep the unpacked data alive for as long as the read maps are in use.
    msgpack::object_handle attributesHandle, connectionsHandle;
    QVMessagePackMap attributesRead = throughBuffer(attributes, attributesHandle);
    QVMessagePackMap connectionsRead = throughBuffer(connections, connectionsHandle);

    std::shared_ptr<QVModel> loaded = controller->createModel(GetParam());
    // Attributes are read before connections, in the same order a model is written.
    loaded->unpack(attributesRead);
    loaded->unpackConnections(connectionsRead);

    EXPECT_EQ(loaded->id(), source->id());
    EXPECT_EQ(describeAttributes(*loaded), describeAttributes(*source));
    // recordText sorts map entries, so the records compare equal whatever order the maps keep
    // their keys in.
    EXPECT_EQ(recordText([&](QVMessagePackMap& m) { loaded->pack(m); }),
              recordText([&](QVMessagePackMap& m) { source->pack(m); }));
    EXPECT_EQ(recordText([&](QVMessagePackMap& m) { loaded->packConnections(m); }),
              recordText([&](QVMessagePackMap& m) { source->packConnections(m); }));
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ObjectRecordRoundTrip,
                         ::testing::Values("QVModelObject", "QVModelLinker", "QVModelObjectAsset",
                                           "QVModelObjectAssetCharacter", "QVModelObjectAssetPowerup",
                                           "QVModelObjectAssetUnit", "QVModelObjectEntityProxy",
                                           "QVModelObjectBackground", "QVModelObjectImage", "QVModelObjectLight",
                                           "QVModelObjectLabel", "QVModelObjectMirror"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
