// Attribute order, defaults and record round trips of the button, control and gameplay
// object models, as tables.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/components/ComponentTestSupport.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/buttons/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/buttons/QVModelObjectButtonSoundControl.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/controls/QVModelObjectInstance.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "support/ControllerTest.h"

namespace {

using Names = std::vector<std::string>;
using Factory = std::function<std::shared_ptr<QVModel>()>;

using NamedFactory = std::function<std::shared_ptr<QVModel>(const std::string&)>;

// The model is returned through a base pointer, so rows for different classes fit into one table.
template <class T>
Factory factoryOf() {
    return [] { return T::create(); };
}

// The parent class made under the same name: a button's port carries its model's name.
template <class T>
NamedFactory named() {
    // The parent is built fresh for each use with the child's name, so any attributes that depend
    // on the name line up with the child's.
    return [](const std::string& name) { return QVModel::makeModel<T>(name); };
}

// A class's own attributes come after those of the class it extends, in this order.
struct OwnAttributes {
    // Checked against className() so a row whose factory builds the wrong class fails before its
    // names are compared.
    const char* className;
    // model builds the class under test, parent builds the class whose attributes come first, and
    // own lists the names appended after them, which may be empty.
    Factory model;
    NamedFactory parent;
    Names own;
};

// Buttons extend QVModelObjectButton, controls extend QVModelObject and gameplay objects extend
// QVModelObjectAsset. An empty own list asserts that the class adds nothing. The powerup,
// purchase, lock and sound buttons rename or insert instead of appending, so they have tests of
// their own.
const OwnAttributes kOwnAttributes[] = {
    {"QVModelObjectButtonCharacterUnlock", factoryOf<QVModelObjectButtonCharacterUnlock>(), named<QVModelObjectButton>(),
     {"Character", "Show When Selected"}},
    {"QVModelObjectButtonControl", factoryOf<QVModelObjectButtonControl>(), named<QVModelObjectButton>(), {}},
    {"QVModelObjectButtonUrl", factoryOf<QVModelObjectButtonUrl>(), named<QVModelObjectButton>(), {"URL"}},
    {"QVModelObjectButtonFacebook", factoryOf<QVModelObjectButtonFacebook>(), named<QVModelObjectButton>(),
     {"Facebook URL", "Facebook ID"}},
    {"QVModelObjectButtonRevokeConsent", factoryOf<QVModelObjectButtonRevokeConsent>(), named<QVModelObjectButton>(), {}},
    {"QVModelObjectManipulator", factoryOf<QVModelObjectManipulator>(), named<QVModelObject>(),
     {"Sensitivity", "Control Style"}},
    {"QVModelObjectAccelerometer", factoryOf<QVModelObjectAccelerometer>(), named<QVModelObject>(),
     {"Sensitivity", "Control Style", "Control Type", "Active Axes"}},
    {"QVModelObjectCharacterSelector", factoryOf<QVModelObjectCharacterSelector>(), named<QVModelObject>(),
     {"Label Visibility", "Label Vertical Spacing", "Label Name", "Unlock Button", "Unlock Yes", "Unlock No",
      "Unlock Suggestion", "Spread"}},
    {"QVModelObjectEventObserver", factoryOf<QVModelObjectEventObserver>(), named<QVModelObject>(),
     {"Event Type", "Limit Number", "Plays Before Redirect", "Time", "Function", "Pause Current World",
      "Event Observer"}},
    {"QVModelObjectGroup", factoryOf<QVModelObjectGroup>(), named<QVModelObject>(),
     {"Auto Depth Sorting", "Sort Direction", "Sort Order"}},
    {"QVModelObjectInstance", factoryOf<QVModelObjectInstance>(), named<QVModelObject>(), {"Reference"}},
    {"QVModelObjectLoadingBar", factoryOf<QVModelObjectLoadingBar>(), named<QVModelObject>(), {}},
    {"QVModelObjectSwipeControl", factoryOf<QVModelObjectSwipeControl>(), named<QVModelObject>(), {}},
    {"QVModelObjectUnlocker", factoryOf<QVModelObjectUnlocker>(), named<QVModelObject>(), {"Unlock Type", "Object"}},
    {"QVModelObjectFlag", factoryOf<QVModelObjectFlag>(), named<QVModelObjectAsset>(),
     {"Texture", "Start Width", "End Width", "Speed", "Length", "Wave Height", "Wave Length"}},
    {"QVModelObjectGatekeeper", factoryOf<QVModelObjectGatekeeper>(), named<QVModelObjectAsset>(), {"Passed Amount"}},
    {"QVModelObjectLogic", factoryOf<QVModelObjectLogic>(), named<QVModelObjectAsset>(),
     {"Position Modifier", "Rotation Modifier", "Scale Modifier", "Linear Velocity Modifier",
      "Angular Velocity Modifier", "Affected asset", "Affect operation"}},
    {"QVModelObjectParticles", factoryOf<QVModelObjectParticles>(), named<QVModelObjectAsset>(), {"Emitters"}},
    {"QVModelObjectParticlesEmitter", factoryOf<QVModelObjectParticlesEmitter>(), named<QVModelObjectAsset>(),
     {"Texture", "Total Particles", "Emission Rate", "Blend Additive", "Start Size", "End Size", "Start Spin",
      "End Spin", "Gravity", "Radial Acceleration", "Speed", "Angle", "Life", "Color", "Color Variation",
      "Position Type"}},
    {"QVModelObjectPath", factoryOf<QVModelObjectPath>(), named<QVModelObjectAsset>(),
     {"Search Radius", "Speed", "Attraction Force", "Keep Velocity", "Image Direction", "Play Mode",
      "Affected Asset", "Object Asset", "Image Transition"}},
    {"QVModelObjectScreenJump", factoryOf<QVModelObjectScreenJump>(), named<QVModelObjectAsset>(),
     {"Function", "Pause Current World"}},
    {"QVModelObjectTeleport", factoryOf<QVModelObjectTeleport>(), named<QVModelObjectAsset>(),
     {"Group ID", "Delete Input Object", "Single Use", "Exit Only", "Search Radius"}},
    {"QVModelObjectTrail", factoryOf<QVModelObjectTrail>(), named<QVModelObjectAsset>(),
     {"Texture", "Start Width", "End Width", "Speed", "Length", "Wave Height", "Wave Length"}},
};

// The parent's names, then the class's own.
Names expectedAppended(const OwnAttributes& row, const std::string& name) {
    // For the URL button this gives every button attribute in order and then "URL".
    Names names = attributeNames(*row.parent(name));
    names.insert(names.end(), row.own.begin(), row.own.end());
    return names;
}

void rename(Names& names, const std::string& from, const std::string& to) {
    // Every equal entry is replaced, duplicates included, and a name that is absent changes
    // nothing.
    for (auto& name : names)
        if (name == from) name = to;
}

// Places each name directly after its anchor, in order; appended when the anchor is missing.
Names withInsertions(Names names, const std::vector<std::pair<std::string, std::string>>& insertions) {
    // Insertions apply in sequence, so a later anchor may be a name inserted earlier: {A, X} then
    // {X, Y} gives A, X, Y. The anchor is searched again each round, since insert invalidates
    // iterators.
    for (const auto& [after, name] : insertions) {
        auto anchor = std::find(names.begin(), names.end(), after);
        names.insert(anchor == names.end() ? names.end() : anchor + 1, name);
    }
    return names;
}

}  // namespace

class UiObjectModelAttributes : public ControllerTest {};

// Each row's model is checked for its class name, then for the parent's names made under the
// model's own name followed by its own names.
TEST_F(UiObjectModelAttributes, EachClassAddsItsAttributesInRecordOrder) {
    for (const OwnAttributes& row : kOwnAttributes) {
        std::shared_ptr<QVModel> model = row.model();
        EXPECT_STREQ(model->className(), row.className);
        EXPECT_EQ(attributeNames(*model), expectedAppended(row, model->name())) << row.className;
    }
}

TEST_F(UiObjectModelAttributes, PowerupButtonPlacesThreeAttributesAfterTheRenamedAction) {
    // The button list is made under "Action Button" and its Action renamed. Seven names are
    // appended at the end, and a chain after Powerup Selection adds Force Action on Press,
    // Layering and Visibility Threshold before the remaining button names.
    Names expected = attributeNames(*QVModel::makeModel<QVModelObjectButton>(std::string("Action Button")));
    rename(expected, "Action", "Powerup Selection");
    for (const char* name : {"Label Offset", "Label Scale", "Label Vertical Spacing", "Unlimited Use", "Max Refill",
                             "Refill Timeout", "Refill At Start"})
        expected.push_back(name);
    expected = withInsertions(expected, {{"Powerup Selection", "Force Action on Press"},
                                         {"Force Action on Press", "Layering"},
                                         {"Layering", "Visibility Threshold"}});
    EXPECT_EQ(attributeNames(*QVModelObjectButtonPowerup::create()), expected);
}

TEST_F(UiObjectModelAttributes, PurchaseButtonPlacesTypeAndThresholdAfterTheRenamedAction) {
    // Same pattern under "Purchase Button": Type and Visibility Threshold follow Powerup
    // Selection, and seven purchase names go at the end.
    Names expected = attributeNames(*QVModel::makeModel<QVModelObjectButton>(std::string("Purchase Button")));
    rename(expected, "Action", "Powerup Selection");
    for (const char* name : {"Buy And Use", "Quantity", "Purchase Complete", "Purchase Method", "Price",
                             "One Time Purchase", "Store Identifier"})
        expected.push_back(name);
    expected = withInsertions(expected, {{"Powerup Selection", "Type"}, {"Type", "Visibility Threshold"}});
    EXPECT_EQ(attributeNames(*QVModelObjectButtonPurchase::create()), expected);
}

TEST_F(UiObjectModelAttributes, LockButtonInsertsItsTenAttributesAmongTheButtons) {
    // Nothing is appended. Two locked images follow Image Selected, and a chain of eight names
    // from Unlock to Auto Lock follows Action.
    const Names expected = withInsertions(attributeNames(*QVModel::makeModel<QVModelObjectButton>(std::string("Lock Button"))),
                                          {{"Image Selected", "Locked Image"},
                                           {"Locked Image", "Locked Image Selected"},
                                           {"Action", "Unlock"},
                                           {"Unlock", "Price"},
                                           {"Price", "Store Identifier"},
                                           {"Store Identifier", "Destination"},
                                           {"Destination", "World"},
                                           {"World", "Scene"},
                                           {"Scene", "Auto Follow"},
                                           {"Auto Follow", "Auto Lock"}});
    EXPECT_EQ(attributeNames(*QVModelObjectLockButton::create()), expected);
}

TEST_F(UiObjectModelAttributes, SoundControlButtonKnowsItsImagesByTheSoundStates) {
    // The two image attributes are renamed after the sound states, so no attribute named Image
    // remains.
    Names expected = attributeNames(*QVModel::makeModel<QVModelObjectButton>(std::string("Audio Button")));
    rename(expected, "Image", "Sound is ON");
    rename(expected, "Image Selected", "Sound is OFF");
    auto model = QVModelObjectButtonSoundControl::create();
    EXPECT_EQ(attributeNames(*model), expected);
    EXPECT_FALSE(model->hasAttribute("Image"));
}

// --- Defaults ---

namespace {

using Value = std::variant<float, bool, std::uint32_t, std::string>;

// The alternative held by value decides which attribute type valueOf looks for, so the expected
// literal's type must match the attribute's class.
struct Default {
    Factory model;
    const char* attribute;
    Value value;
};

// The literal's type picks the alternative: 0.5f is a float, false a bool, std::uint32_t{1000} an
// unsigned attribute and std::string() a text that must be empty.
const Default kDefaults[] = {
    {factoryOf<QVModelObjectButtonCharacterUnlock>(), "Show When Selected", false},
    {factoryOf<QVModelObjectButtonPowerup>(), "Label Scale", 0.5f},
    {factoryOf<QVModelObjectButtonPowerup>(), "Label Vertical Spacing", 100.0f},
    {factoryOf<QVModelObjectButtonPowerup>(), "Max Refill", 3.0f},
    {factoryOf<QVModelObjectButtonPowerup>(), "Refill Timeout", 0.0f},
    {factoryOf<QVModelObjectButtonPowerup>(), "Force Action on Press", false},
    {factoryOf<QVModelObjectButtonPurchase>(), "Quantity", 1.0f},
    {factoryOf<QVModelObjectButtonPurchase>(), "Price", 0.0f},
    {factoryOf<QVModelObjectLockButton>(), "Auto Follow", false},
    {factoryOf<QVModelObjectManipulator>(), "Sensitivity", 0.0f},
    {factoryOf<QVModelObjectAccelerometer>(), "Active Axes", std::string()},
    {factoryOf<QVModelObjectCharacterSelector>(), "Label Visibility", true},
    {factoryOf<QVModelObjectCharacterSelector>(), "Label Vertical Spacing", 100.0f},
    {factoryOf<QVModelObjectCharacterSelector>(), "Spread", 100.0f},
    {factoryOf<QVModelObjectEventObserver>(), "Limit Number", 1000.0f},
    {factoryOf<QVModelObjectEventObserver>(), "Plays Before Redirect", 1.0f},
    {factoryOf<QVModelObjectEventObserver>(), "Time", std::uint32_t{1000}},
    {factoryOf<QVModelObjectEventObserver>(), "Pause Current World", true},
    {factoryOf<QVModelObjectGroup>(), "Auto Depth Sorting", false},
    {factoryOf<QVModelObjectFlag>(), "Start Width", 50.0f},
    {factoryOf<QVModelObjectFlag>(), "End Width", 50.0f},
    {factoryOf<QVModelObjectFlag>(), "Speed", 100.0f},
    {factoryOf<QVModelObjectFlag>(), "Length", 200.0f},
    {factoryOf<QVModelObjectFlag>(), "Wave Height", 100.0f},
    {factoryOf<QVModelObjectFlag>(), "Wave Length", 100.0f},
    {factoryOf<QVModelObjectGatekeeper>(), "Passed Amount", 1.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Total Particles", 150.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Emission Rate", 50.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Start Size", 50.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "End Size", 50.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Speed", 60.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Angle", 90.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Life", 3.0f},
    {factoryOf<QVModelObjectParticlesEmitter>(), "Blend Additive", false},
    {factoryOf<QVModelObjectPath>(), "Search Radius", 50.0f},
    {factoryOf<QVModelObjectPath>(), "Speed", 50.0f},
    {factoryOf<QVModelObjectPath>(), "Attraction Force", 50.0f},
    {factoryOf<QVModelObjectPath>(), "Keep Velocity", true},
    {factoryOf<QVModelObjectPath>(), "Image Direction", false},
    {factoryOf<QVModelObjectScreenJump>(), "Pause Current World", false},
    {factoryOf<QVModelObjectTeleport>(), "Group ID", 0.0f},
    {factoryOf<QVModelObjectTeleport>(), "Delete Input Object", true},
    {factoryOf<QVModelObjectTeleport>(), "Single Use", true},
    {factoryOf<QVModelObjectTeleport>(), "Exit Only", false},
    {factoryOf<QVModelObjectTeleport>(), "Search Radius", 600.0f},
    {factoryOf<QVModelObjectTrail>(), "Start Width", 15.0f},
    {factoryOf<QVModelObjectTrail>(), "End Width", 5.0f},
    {factoryOf<QVModelObjectTrail>(), "Speed", 50.0f},
    {factoryOf<QVModelObjectTrail>(), "Length", 300.0f},
    {factoryOf<QVModelObjectTrail>(), "Wave Height", 0.0f},
    {factoryOf<QVModelObjectTrail>(), "Wave Length", 50.0f},
};

// A missing attribute, or one of another type, comes back as marker text such as "<no float>".
// That text never equals a number, bool or empty string, and it appears in the failure message.
Value valueOf(const QVModel& model, const std::string& name, const Value& like) {
    if (std::holds_alternative<float>(like)) {
        const auto* attribute = model.attributeAs<QVAttributeFloat>(name);
        return attribute ? Value(attribute->value()) : Value(std::string("<no float>"));
    }
    if (std::holds_alternative<bool>(like)) {
        const auto* attribute = model.attributeAs<QVAttributeBool>(name);
        return attribute ? Value(attribute->value()) : Value(std::string("<no bool>"));
    }
    if (std::holds_alternative<std::uint32_t>(like)) {
        const auto* attribute = model.attributeAs<QVAttributeUInt>(name);
        return attribute ? Value(attribute->value()) : Value(std::string("<no uint>"));
    }
    // Text attributes are looked up through attribute(name) with a dynamic_cast instead of
    // attributeAs.
    const auto* attribute = dynamic_cast<const QVAttributeString*>(model.attribute(name));
    return attribute ? Value(attribute->value()) : Value(std::string("<no text>"));
}

}  // namespace

TEST_F(UiObjectModelAttributes, NewModelsHoldTheirDefaults) {
    for (const Default& row : kDefaults) {
        std::shared_ptr<QVModel> model = row.model();
        // The failure message names both the class and the attribute of the failing row.
        EXPECT_EQ(valueOf(*model, row.attribute, row.value), row.value) << model->className() << " " << row.attribute;
    }
}

// --- Records ---

namespace {

// Gives every number, flag and text attribute a value of its own, unlike its default.
void fillDistinctValues(QVModel& model) {
    // next starts at 7 and grows by 3 for each attribute after Name, including attributes of types
    // left untouched, but Name's continue skips the step. Floats take next capped at their
    // maximum, with a spread of half of next. Bools are flipped, texts take "text of" plus their
    // name and points take (next, -next).
    float next = 7.0f;
    for (QVBaseAttribute* attribute : model.attributes()) {
        if (attribute->name() == "Name") continue;
        if (auto* number = dynamic_cast<QVAttributeFloat*>(attribute)) {
            number->setValue(std::min(next, number->maximum()));
            number->setVariableValue(next / 2.0f);
        } else if (auto* flag = dynamic_cast<QVAttributeBool*>(attribute)) {
            flag->setValue(!flag->value());
        } else if (auto* text = dynamic_cast<QVAttributeString*>(attribute)) {
            text->setValue("text of " + attribute->name());
        } else if (auto* point = dynamic_cast<QVAttributePoint*>(attribute)) {
            point->setValue(engine::Vec2(next, -next));
        }
        next += 3.0f;
    }
}

// The map is packed into msgpack bytes returned as a string, so two models compare byte for byte.
// The zone holds the objects until packing ends.
std::string recordBytes(const QVModel& model) {
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    model.pack(written);
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, written.toObject(zone));
    return std::string(buffer.data(), buffer.size());
}

}  // namespace

// The table's classes plus the five special buttons are covered, the switch button only here. A
// filled model is packed with keys installed, including "points", and a fresh model unpacks the
// record. Repacking both must give the same bytes, so an attribute that is dropped or read into
// the wrong place fails the test.
TEST_F(UiObjectModelAttributes, EveryClassReadsBackTheRecordItWrote) {
    std::vector<Factory> factories;
    for (const OwnAttributes& row : kOwnAttributes) factories.push_back(row.model);
    factories.push_back(factoryOf<QVModelObjectButtonPowerup>());
    factories.push_back(factoryOf<QVModelObjectButtonPurchase>());
    factories.push_back(factoryOf<QVModelObjectButtonSoundControl>());
    factories.push_back(factoryOf<QVModelObjectButtonSwitch>());
    factories.push_back(factoryOf<QVModelObjectLockButton>());
    for (const Factory& factory : factories) {
        std::shared_ptr<QVModel> written = factory();
        fillDistinctValues(*written);
        installKeysFor(*written, {"points"});
        PackedRecord record;
        packRecord(*written, record);

        std::shared_ptr<QVModel> read = factory();
        read->unpack(record.map);
        EXPECT_EQ(recordBytes(*read), recordBytes(*written)) << written->className();
    }
}
