/*
 * Tests the entity base through PlainEntity, a concrete class that adds nothing to QVModelEntity,
 * and then the light base through the point light. The entity tests cover the attribute order and
 * defaults, and keys on the three transform vectors as read by positionAt, scaleAt and rotationAt.
 * They also cover change notification, cloning, and a pack and unpack round trip that starts with
 * installKeysFor. The light tests check the two attributes placed after the entity's nine,
 * intensity clamping, kind checks up the class chain, and that clone and record keep colour and
 * intensity.
 */
#include <gtest/gtest.h>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/entities/QVBaseModelEntityLight.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntity.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/resources/QVModelCompound.h"

namespace {

// The nine entity attributes in the order attributeNames returns them; the light test finds its
// own two at indexes 9 and 10.
const std::vector<std::string> kEntityAttributes = {"Name",   "Position", "Rotation", "Scale",   "Hidden",
                                                     "Locked", "Duration", "Looped",   "Global Z"};

// The entity base alone, as a concrete class.
class PlainEntity : public QVModelIdentity<PlainEntity, QVModelEntity> {
public:
    static constexpr const char* kClassName = "PlainEntity";
    static constexpr const char* kDefaultName = "Plain";
    using QVModelIdentity::QVModelIdentity;
    PlainEntity(const PlainEntity& source) = default;
};

// create() is cast down to PlainEntity so the tests can call the entity accessors.
std::shared_ptr<PlainEntity> newEntity() { return std::static_pointer_cast<PlainEntity>(PlainEntity::create()); }

}  // namespace

// Besides order and defaults (scale 1, duration 100), every entity attribute has no connection
// port and no variance.
TEST(ModelEntity, ListsTheTransformAttributesAfterTheName) {
    auto entity = newEntity();
    EXPECT_EQ(attributeNames(*entity), kEntityAttributes);
    EXPECT_EQ(entity->scale(), engine::Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(entity->position(), engine::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(entity->duration(), 100);
    EXPECT_FALSE(entity->hidden());
    EXPECT_FALSE(entity->looped());
    EXPECT_EQ(entity->globalZ(), 0.0f);
    for (const QVBaseAttribute* attribute : entity->attributes()) {
        EXPECT_EQ(attribute->connectionType(), QVBaseAttribute::kNoPort) << attribute->name();
        EXPECT_EQ(attribute->hasVariance(), 0) << attribute->name();
    }
}

// A single key at 0.5 gives each axis one curve, stored under 0, and positionAt returns the key
// value before, at and after its time. position() still reports the unkeyed (0, 0, 0).
TEST(ModelEntity, OneKeyAnimatesThePositionAtEveryTime) {
    auto entity = newEntity();
    EXPECT_FALSE(entity->isAnimated());
    entity->addPositionKey(engine::Vec3(1.0f, 2.0f, 3.0f), 0.5f);
    EXPECT_TRUE(entity->isAnimated());

    auto* position = entity->attributeAs<QVAttributeVector3D>("Position");
    for (std::size_t axis = 0; axis < 3; ++axis) {
        ASSERT_EQ(position->curves(axis).size(), 1u);
        EXPECT_EQ(position->curves(axis).count(0), 1u);
    }
    for (float time : {0.0f, 0.5f, 9.0f}) EXPECT_EQ(entity->positionAt(time), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(entity->position(), engine::Vec3(0.0f, 0.0f, 0.0f));
}

// Two scale keys at time 2 leave one key holding the later value, and that value then applies at
// every time.
TEST(ModelEntity, ASecondKeyAtTheSameTimeReplacesTheFirst) {
    auto entity = newEntity();
    entity->addScaleKey(engine::Vec3(1.0f, 1.0f, 1.0f), 2.0f);
    entity->addScaleKey(engine::Vec3(4.0f, 5.0f, 6.0f), 2.0f);
    EXPECT_EQ(entity->scaleAt(0.0f), engine::Vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(entity->scaleAt(3.0f), engine::Vec3(4.0f, 5.0f, 6.0f));
}

// Between keys at 0 and 1 the x value lies strictly between the two ends; past the last key it
// holds at that key's value.
TEST(ModelEntity, KeysInterpolateBetweenTheirTimes) {
    auto entity = newEntity();
    entity->addRotationKey(engine::Vec3(0.0f, 0.0f, 0.0f), 0.0f);
    entity->addRotationKey(engine::Vec3(90.0f, 0.0f, -90.0f), 1.0f);
    const engine::Vec3 middle = entity->rotationAt(0.5f);
    EXPECT_GT(middle.x, 0.0f);
    EXPECT_LT(middle.x, 90.0f);
    EXPECT_EQ(entity->rotationAt(2.0f), engine::Vec3(90.0f, 0.0f, -90.0f));
}

// A keyframe set with 1 as the third argument does not change positionAt, which reads the curves
// stored under 0 as the one-key test shows.
TEST(ModelEntity, CurvesOfAnotherStateDoNotMove) {
    auto entity = newEntity();
    entity->attributeAs<QVAttributeVector3D>("Position")->setKeyframe(engine::Vec3(5.0f, 5.0f, 5.0f), 0.0f, 1);
    EXPECT_EQ(entity->positionAt(0.0f), engine::Vec3(0.0f, 0.0f, 0.0f));
}

// Setting scale to its current (1, 1, 1) sends nothing, while a change sends one attribute event
// for Scale. The consumer is removed before the stack object goes away.
TEST(ModelEntity, SettingTheSameScaleNotifiesNothing) {
    auto entity = newEntity();
    RecordingConsumer consumer;
    entity->addConsumer(&consumer);
    entity->setScale(engine::Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(consumer.events.empty());
    entity->setScale(engine::Vec3(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Scale 0"}));
    entity->removeConsumer(&consumer);
}

// The clone copies both the static position and the keys. Moving the clone leaves the source at
// (1, 2, 3), so the two do not share the attribute.
TEST(ModelEntity, ACloneKeepsTheTransformAndItsKeys) {
    auto entity = newEntity();
    entity->setPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    entity->addPositionKey(engine::Vec3(4.0f, 4.0f, 4.0f), 0.0f);
    auto copy = std::static_pointer_cast<QVModelEntity>(entity->clone(false, false));
    EXPECT_EQ(copy->position(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->positionAt(1.0f), engine::Vec3(4.0f, 4.0f, 4.0f));
    copy->setPosition(engine::Vec3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(entity->position(), engine::Vec3(1.0f, 2.0f, 3.0f));
}

// Keys are installed before packRecord. The fresh entity then gets the rotation, the single
// position key (read at time 0) and duration 45.
TEST(ModelEntity, TheRecordRoundTripKeepsValuesAndCurves) {
    auto entity = newEntity();
    entity->setRotation(engine::Vec3(10.0f, 20.0f, 30.0f));
    entity->addPositionKey(engine::Vec3(1.0f, 2.0f, 3.0f), 0.25f);
    entity->attributeAs<QVAttributeInt>("Duration")->setValue(45);
    installKeysFor(*entity);
    PackedRecord record;
    packRecord(*entity, record);

    auto read = newEntity();
    read->unpack(record.map);
    EXPECT_EQ(read->rotation(), engine::Vec3(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(read->positionAt(0.0f), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(read->duration(), 45);
}

// Colour defaults to 255 on all four channels and intensity to 1. Setting 5000 clamps to 1000, and
// -1 clamps to 0.
TEST(ModelEntityLight, AddsColourAndIntensity) {
    auto light = std::static_pointer_cast<QVModelEntityPointLight>(QVModelEntityPointLight::create());
    auto names = attributeNames(*light);
    ASSERT_GE(names.size(), 11u);
    EXPECT_EQ(names[9], "Color");
    EXPECT_EQ(names[10], "Intensity");
    EXPECT_EQ(light->color(), engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f));
    EXPECT_EQ(light->intensity(), 1.0f);
    auto* intensity = light->attributeAs<QVAttributeFloat>("Intensity");
    intensity->setValue(5000.0f);
    EXPECT_EQ(light->intensity(), 1000.0f);
    intensity->setValue(-1.0f);
    EXPECT_EQ(light->intensity(), 0.0f);
}

// A point light counts as every base up to QVModel, including QVModelCompound, but not as a
// camera.
TEST(ModelEntityLight, KindTestsFollowTheLightBase) {
    auto light = QVModelEntityPointLight::create();
    for (QVTypeId kind : {QVModelEntityPointLight::staticTypeId(), QVBaseModelEntityLight::staticTypeId(),
                          QVModelEntity::staticTypeId(), QVModelCompound::staticTypeId(), QVModel::staticTypeId()})
        EXPECT_TRUE(light->isKindOf(kind));
    EXPECT_FALSE(light->isKindOf(QVModelCamera::staticTypeId()));
}

// Zeroing the source's colour after cloning leaves the clone at (1, 2, 3, 4), so the clone holds
// its own colour attribute.
TEST(ModelEntityLight, ACloneReadsItsOwnColour) {
    auto light = std::static_pointer_cast<QVModelEntityPointLight>(QVModelEntityPointLight::create());
    light->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(1.0f, 2.0f, 3.0f, 4.0f));
    auto copy = std::static_pointer_cast<QVModelEntityPointLight>(light->clone(false, false));
    light->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->color(), engine::Color4F(1.0f, 2.0f, 3.0f, 4.0f));
}

// Same ordering as the entity round trip: keys first, then pack, then unpack into a new light.
TEST(ModelEntityLight, TheRecordRoundTripKeepsColourAndIntensity) {
    auto light = std::static_pointer_cast<QVModelEntityPointLight>(QVModelEntityPointLight::create());
    light->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(10.0f, 20.0f, 30.0f, 40.0f));
    light->attributeAs<QVAttributeFloat>("Intensity")->setValue(7.5f);
    installKeysFor(*light);
    PackedRecord record;
    packRecord(*light, record);

    auto read = std::static_pointer_cast<QVModelEntityPointLight>(QVModelEntityPointLight::create());
    read->unpack(record.map);
    EXPECT_EQ(read->color(), engine::Color4F(10.0f, 20.0f, 30.0f, 40.0f));
    EXPECT_EQ(read->intensity(), 7.5f);
}
