/*
 * Checks the entity models that have their own rules. A table-driven suite builds a camera or
 * level border with given follow, type or path values, packs it, unpacks the record into a fresh
 * model of the same class and compares one attribute as text. Single tests cover range clamps,
 * unit scaling, text-to-number choices, the child position map, linker ends and the label lookup.
 * readBack installs the class's record keys before packing, and every round trip here goes through
 * that order. textOf renders string, bool and int attributes alike, so one expected column serves
 * every row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeSprite.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/components/entities/QVModelEntityLabel.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/objects/QVModelObjectLabel.h"
#include "support/ControllerTest.h"

namespace {

// Writes the model and reads the record into a fresh model of its class.
template <class T>
std::shared_ptr<T> readBack(const T& written) {
    // Installs the record keys for this model's class before packing, as every round trip in these
    // tests does.
    installKeysFor(written);
    PackedRecord record;
    packRecord(written, record);
    // The target is a new model, not a copy, so only what the record carries can reach it.
    auto read = make<T>();
    read->unpack(record.map);
    return read;
}

// One row of the fix-up table. what names the generated test, and written builds the model to
// pack. read round-trips it through the class-specific readBack, and attribute and expected name
// the value compared as text.
struct FixUpCase {
    const char* what;
    std::function<std::shared_ptr<QVModel>()> written;
    std::function<std::shared_ptr<QVModel>(const QVModel&)> read;
    std::string attribute;
    std::string expected;
};

// Strings come back as they are, bools as true or false and ints in decimal. A missing attribute
// or any other type yields ?, which matches no expected value in the table, so such a row fails.
std::string textOf(const QVModel& model, const std::string& name) {
    const QVBaseAttribute* attribute = model.attribute(name);
    if (auto* text = dynamic_cast<const QVAttributeString*>(attribute)) return text->value();
    if (auto* flag = dynamic_cast<const QVAttributeBool*>(attribute)) return flag->value() ? "true" : "false";
    if (auto* number = dynamic_cast<const QVAttributeInt*>(attribute)) return std::to_string(number->value());
    return "?";
}

// Sets both follow lists to raw text, including words such as kPath or a numeric asset id, which
// the read step is expected to translate.
std::shared_ptr<QVModel> camera(const char* positionFollow, const char* rotationFollow) {
    auto model = make<QVModelCamera>();
    model->attributeAs<QVAttributeStringList>("Position Follow")->setValue(positionFollow);
    model->attributeAs<QVAttributeStringList>("Rotation Follow")->setValue(rotationFollow);
    return model;
}

// Sets the three values the read step adjusts together; the table varies type, index and drawPath.
std::shared_ptr<QVModel> border(int type, int index, bool drawPath) {
    auto model = make<QVModelLevelBorder>();
    model->attributeAs<QVAttributeInt>("Border Type")->setValue(type);
    model->attributeAs<QVAttributeInt>("Border Index")->setValue(index);
    model->attributeAs<QVAttributeBool>("Draw Path")->setValue(drawPath);
    return model;
}

// Casts back to the concrete class so readBack makes and unpacks into a model of that class; each
// table row pairs camera builders with readCamera and border builders with readBorder.
std::shared_ptr<QVModel> readCamera(const QVModel& m) { return readBack(static_cast<const QVModelCamera&>(m)); }
std::shared_ptr<QVModel> readBorder(const QVModel& m) { return readBack(static_cast<const QVModelLevelBorder&>(m)); }

class EntityFixUp : public testing::TestWithParam<FixUpCase> {};

TEST_P(EntityFixUp, OlderRecordsReadAsTodays) {
    // written() builds the model and read() round-trips it; only the named attribute is compared.
    std::shared_ptr<QVModel> read = GetParam().read(*GetParam().written());
    EXPECT_EQ(textOf(*read, GetParam().attribute), GetParam().expected);
}

// Position follow kNone, kPath and kCharacter read as 0, -1 and -2, and a numeric text such as 17
// stays as it is. kPathHorizontal is kept as text for position but becomes -2 for rotation, where
// kCharacter becomes -3. Border type 0 sets the index to 0, type 1 sets it to 255 and type 2 keeps
// 3. Type 2 with drawPath false reads as Draw Path true and Draw Shape kNone, while drawPath true
// leaves Draw Shape empty.
const FixUpCase kFixUps[] = {
    {"PositionFollowNone", [] { return camera("kNone", ""); }, readCamera, "Position Follow", "0"},
    {"PositionFollowPath", [] { return camera("kPath", ""); }, readCamera, "Position Follow", "-1"},
    {"PositionFollowCharacter", [] { return camera("kCharacter", ""); }, readCamera, "Position Follow", "-2"},
    {"PositionFollowAssetId", [] { return camera("17", ""); }, readCamera, "Position Follow", "17"},
    {"PositionFollowHorizontalIsNoPositionChoice", [] { return camera("kPathHorizontal", ""); }, readCamera, "Position Follow", "kPathHorizontal"},
    {"RotationFollowNone", [] { return camera("", "kNone"); }, readCamera, "Rotation Follow", "0"},
    {"RotationFollowPath", [] { return camera("", "kPath"); }, readCamera, "Rotation Follow", "-1"},
    {"RotationFollowPathHorizontal", [] { return camera("", "kPathHorizontal"); }, readCamera, "Rotation Follow", "-2"},
    {"RotationFollowCharacter", [] { return camera("", "kCharacter"); }, readCamera, "Rotation Follow", "-3"},
    {"BorderTypeZeroIndex", [] { return border(0, 3, true); }, readBorder, "Border Index", "0"},
    {"BorderTypeOneIndex", [] { return border(1, 3, true); }, readBorder, "Border Index", "255"},
    {"BorderTypeTwoKeepsIndex", [] { return border(2, 3, true); }, readBorder, "Border Index", "3"},
    {"NoPathDrawsPath", [] { return border(2, 0, false); }, readBorder, "Draw Path", "true"},
    {"NoPathDrawsNoShape", [] { return border(2, 0, false); }, readBorder, "Draw Shape", "kNone"},
    {"PathKeepsShape", [] { return border(2, 0, true); }, readBorder, "Draw Shape", ""},
};

// Each generated test is named after its row's what text, so those texts have to be unique valid
// test names.
INSTANTIATE_TEST_SUITE_P(Records, EntityFixUp, testing::ValuesIn(kFixUps),
                         [](const testing::TestParamInfo<FixUpCase>& info) { return std::string(info.param.what); });

// The setter clamps: 500 becomes the upper bound 100 and 0 becomes the lower bound 0.01.
TEST(CameraModel, OrthographicScaleStaysInItsRange) {
    auto model = make<QVModelCamera>();
    model->setOrthographicScale(500.0f);
    EXPECT_FLOAT_EQ(model->orthographicScale(), 100.0f);
    model->setOrthographicScale(0.0f);
    EXPECT_FLOAT_EQ(model->orthographicScale(), 0.01f);
}

// The accessor scales the stored vector by 50, so (1, 2, -0.5) reads as (50, 100, -25).
TEST(CameraModel, FollowDistancesAreInWorldUnits) {
    auto model = make<QVModelCamera>();
    model->attributeAs<QVAttributeVector3D>("Follow Offset")->setValue(engine::Vec3(1.0f, 2.0f, -0.5f));
    EXPECT_EQ(model->followOffset(), engine::Vec3(50.0f, 100.0f, -25.0f));
}

// The sun exposes no attribute named Color; its colour is set through Light Color and read by
// color(). Reading it on a clone shows the value is carried over: component b of (1, 2, 3, 4) is
// 3.
TEST(SunModel, ShowsItsColourOnlyAsLightColour) {
    auto sun = make<QVModelLightSun>();
    EXPECT_EQ(sun->attribute("Color"), nullptr);
    sun->attributeAs<QVAttributeColor>("Light Color")->setValue(engine::Color4F(1.0f, 2.0f, 3.0f, 4.0f));
    auto copy = std::static_pointer_cast<QVModelLightSun>(sun->clone(false, false));
    EXPECT_EQ(copy->color().b, 3.0f);
}

// The accessor clamps 400 down to 300, and a new ground's Texture sprite is excluded from the
// atlas.
TEST(GroundModel, LengthStaysInItsRange) {
    auto ground = make<QVModelEntityGround>();
    ground->attributeAs<QVAttributeFloat>("Length")->setValue(400.0f);
    EXPECT_FLOAT_EQ(ground->length(), 300.0f);
    EXPECT_TRUE(ground->attributeAs<QVAttributeSprite>("Texture")->excludedFromAtlasState());
}

// Only exact texts map to 0 through 3. The empty text and the wrong-case kcylinder both give 4, so
// the match is case-sensitive.
TEST(LevelPathModel, ShapeTextsMapToNumbers) {
    auto path = make<QVModelLevelPath>();
    auto* shape = path->attributeAs<QVAttributeStringList>("Shape");
    const std::pair<const char*, int> cases[] = {{"kStrip", 0}, {"kCylinder", 1}, {"kCubeInside", 2}, {"kCubeOutside", 3}, {"", 4}, {"kcylinder", 4}};
    for (const auto& [text, number] : cases) {
        shape->setValue(text);
        EXPECT_EQ(path->shape(), number) << text;
    }
}

// Positions stored for child ids 7 and 9 survive the round trip. Asking for id 8 returns false and
// leaves the out value untouched, which is why it starts at -1.
TEST(LevelPathModel, ChildrenPositionsSurviveTheRecord) {
    auto path = make<QVModelLevelPath>();
    path->setChildPosition(7, 0.5f);
    path->setChildPosition(9, 2.0f);
    auto read = readBack(*path);
    EXPECT_EQ(read->childrenPositions(), path->childrenPositions());
    float position = -1.0f;
    EXPECT_FALSE(read->childPosition(8, position));
    EXPECT_EQ(position, -1.0f);
}

// The map is built by hand with a single key of 2^32, one past the uint32 range. unpack is
// expected to throw msgpack::type_error and leave the model with its one existing position.
TEST(LevelPathModel, AKeyBeyondThirtyTwoBitsIsATypeErrorAndChangesNothing) {
    auto path = make<QVModelLevelPath>();
    path->setChildPosition(3, 1.0f);
    installKeysFor(*path);
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    msgpack::object positions;
    positions.type = msgpack::type::MAP;
    positions.via.map.size = 1;
    // The key/value pair is allocated in the zone so it lives as long as the object that points at
    // it.
    positions.via.map.ptr = static_cast<msgpack::object_kv*>(zone.allocate_align(sizeof(msgpack::object_kv)));
    positions.via.map.ptr[0].key = msgpack::object(std::uint64_t(1) << 32);
    positions.via.map.ptr[0].val = msgpack::object(1.5f);
    map.setObject("childrenPosMap", positions);
    EXPECT_THROW(path->unpack(map), msgpack::type_error);
    EXPECT_EQ(path->childrenPositions().size(), 1u);
}

// With true as the first argument the clone gets new children, and positions move from the source
// child ids to the cloned children in list order. 0.5 and 2.0 follow the first two, the third has
// none, and the source id of first no longer matches. With false the clone shares the same child
// objects and an equal position map.
TEST(LevelPathModel, ACloneKeysPositionsByTheClonedChildren) {
    auto path = make<QVModelLevelPath>();
    auto first = make<QVModelLevelPath>();
    auto second = make<QVModelLevelPath>();
    auto third = make<QVModelLevelPath>();
    for (const auto& child : {first, second, third}) path->appendChild(child);
    path->setChildPosition(first->id(), 0.5f);
    path->setChildPosition(second->id(), 2.0f);

    auto clone = std::static_pointer_cast<QVModelLevelPath>(path->clone(true, false));
    ASSERT_EQ(clone->children().size(), 3u);
    float position = 0.0f;
    ASSERT_TRUE(clone->childPosition(clone->children()[0]->id(), position));
    EXPECT_EQ(position, 0.5f);
    ASSERT_TRUE(clone->childPosition(clone->children()[1]->id(), position));
    EXPECT_EQ(position, 2.0f);
    EXPECT_FALSE(clone->childPosition(clone->children()[2]->id(), position));
    EXPECT_FALSE(clone->childPosition(first->id(), position));

    auto shared = std::static_pointer_cast<QVModelLevelPath>(path->clone(false, false));
    EXPECT_EQ(shared->children()[0], first);
    EXPECT_EQ(shared->childrenPositions(), path->childrenPositions());
}

// Fixture for the linker: only the entityA and entityB keys are installed, and ends() builds a
// connections map that holds entityA alone.
class LinkerModel : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        installKeysFor(*linker_, {"entityA", "entityB"});
    }

    QVMessagePackMap ends(std::uint32_t a) {
        QVMessagePackMap map(zone_);
        map.setUInt("entityA", a);
        return map;
    }

    std::shared_ptr<QVModelEntityLinker> linker_ = make<QVModelEntityLinker>();
    msgpack::zone zone_;
};

// Only an asset resolves as an end. A camera id leaves entityA null, while an asset id sets it and
// adds one referencing attribute on the asset. entityB stays null because ends() never writes it.
TEST_F(LinkerModel, ReadsItsEndsFromTheOlderKeys) {
    auto asset = make<QVModelEntityAsset>();
    auto camera = make<QVModelCamera>();
    QVModelController::shared()->addModel(asset);
    QVModelController::shared()->addModel(camera);

    linker_->unpackConnections(ends(camera->id()));
    EXPECT_EQ(linker_->entityA(), nullptr);
    linker_->unpackConnections(ends(asset->id()));
    EXPECT_EQ(linker_->entityA(), asset);
    EXPECT_EQ(asset->referencingAttributes().size(), 1u);
    EXPECT_EQ(linker_->entityB(), nullptr);
}

// label() skips the non-label camera child and returns the first label object, not the last.
TEST(LabelEntityModel, TakesItsFirstLabelObjectChild) {
    auto label = make<QVModelEntityLabel>();
    EXPECT_EQ(label->label(), nullptr);
    auto first = std::static_pointer_cast<QVModelObjectLabel>(QVModelObjectLabel::create());
    auto second = std::static_pointer_cast<QVModelObjectLabel>(QVModelObjectLabel::create());
    label->appendChild(make<QVModelCamera>());
    label->appendChild(first);
    label->appendChild(second);
    EXPECT_EQ(label->label(), first);
}

}  // namespace
