/*
 * Tests of the mirror and light object models. Setting a mirror's scale clamps each axis and
 * notifies consumers. Both models keep one collision square across calls and have a 60 by 60
 * content size. A cloned mirror gets a shape of its own. The mirror's colour attribute reads and
 * writes msgpack records with a set shape. A small helper builds msgpack arrays whose elements
 * live in a caller's zone.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "support/ControllerTest.h"

namespace {

class ModelObjectMirror : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        mirror = std::static_pointer_cast<QVModelObjectMirror>(QVModelObjectMirror::create());
    }

    std::shared_ptr<QVModelObjectMirror> mirror;
};

// set is what setScale receives; kept is what the scale attribute must hold afterwards.
struct ScaleCase {
    engine::Vec2 set;
    engine::Vec2 kept;
};

class MirrorScale : public ModelObjectMirror, public ::testing::WithParamInterface<ScaleCase> {};

// Each axis is clamped on its own to 0 to 40.96: (50, -1) becomes (40.96, 0) and (-5, 41) becomes
// (0, 40.96), while (2, 3) and the bound (40.96, 0) stay as given.
const ScaleCase kScales[] = {
    {{50.0f, -1.0f}, {40.96f, 0.0f}},
    {{2.0f, 3.0f}, {2.0f, 3.0f}},
    {{40.96f, 0.0f}, {40.96f, 0.0f}},
    {{-5.0f, 41.0f}, {0.0f, 40.96f}},
};

}  // namespace

// Cases are named by their index in kScales, so a failure points at its row.
TEST_P(MirrorScale, ScaleStaysWithinZeroTo4096) {
    mirror->setScale(GetParam().set);
    EXPECT_EQ(mirror->scaleAttribute()->value(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Limits, MirrorScale, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::to_string(info.index); });

TEST_F(ModelObjectMirror, LimitingTheScaleTellsTheLimitedValueFirst) {
    RecordingConsumer consumer;
    mirror->addConsumer(&consumer);
    // An out-of-range scale records exactly two Scale events on the consumer.
    mirror->setScale(engine::Vec2(50.0f, 1.0f));
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Scale 0", "attribute Scale 0"}));
    mirror->removeConsumer(&consumer);
}

TEST_F(ModelObjectMirror, OwnsATenByTenSquareAndA60By60ContentSize) {
    auto shape = mirror->getCollisionShape();
    ASSERT_TRUE(shape);
    // Repeated calls return the same shape object, a 10 by 10 square around the origin, and the
    // content size stays 60 by 60 at any time value.
    EXPECT_EQ(mirror->getCollisionShape(), shape);
    EXPECT_EQ(shape->points(), (std::vector<engine::Vec2>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
    EXPECT_EQ(mirror->getContentSizeAt(0.0f), engine::Size(60.0f, 60.0f));
    EXPECT_EQ(mirror->getContentSizeAt(9.0f), engine::Size(60.0f, 60.0f));

    auto copy = std::static_pointer_cast<QVModelObjectMirror>(mirror->clone(false, false));
    ASSERT_TRUE(copy->getCollisionShape());
    // The clone owns a distinct shape, and its colorAttribute is the same object found under
    // "Color".
    EXPECT_NE(copy->getCollisionShape(), shape);
    EXPECT_EQ(copy->colorAttribute(), copy->attribute("Color"));
}

TEST(ModelObjectLight, OwnsItsShapeAndHasNoIdleSound) {
    // Plain TEST has no fixture, so the controller is cleaned before and after by hand.
    QVModelController::shared()->clean();
    auto light = std::static_pointer_cast<QVModelObjectLight>(QVModelObjectLight::create());
    // The light also returns one shape across calls, with four points, and has neither idle sound
    // nor image.
    EXPECT_EQ(light->getCollisionShape(), light->getCollisionShape());
    EXPECT_EQ(light->getCollisionShape()->pointCount(), 4);
    EXPECT_EQ(light->getContentSizeAt(3.0f), engine::Size(60.0f, 60.0f));
    EXPECT_FALSE(light->getIdleSound());
    EXPECT_FALSE(light->getImage());
    QVModelController::shared()->clean();
}

namespace {

// The array's elements are allocated in the zone, so the zone must outlive the returned object.
// Despite the name, any msgpack objects can be passed, and these tests pass integers.
msgpack::object floats(msgpack::zone& zone, std::initializer_list<msgpack::object> values) {
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = static_cast<std::uint32_t>(values.size());
    array.via.array.ptr = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * values.size()));
    std::copy(values.begin(), values.end(), array.via.array.ptr);
    return array;
}

}  // namespace

TEST_F(ModelObjectMirror, ColourRecordsNeedFourNumbersAndTakeIntegers) {
    installModelKeys();
    QVAttributeColor* color = mirror->colorAttribute();
    msgpack::zone zone;

    QVMessagePackMap three(zone);
    three.setObject("value", floats(zone, {msgpack::object(1), msgpack::object(2), msgpack::object(3)}));
    // A three-element value must throw msgpack::type_error, while four integers are accepted and
    // read as the four components.
    EXPECT_THROW(color->unpack(three), msgpack::type_error);

    QVMessagePackMap integers(zone);
    integers.setObject("value", floats(zone, {msgpack::object(10), msgpack::object(20), msgpack::object(30),
                                              msgpack::object(40)}));
    color->unpack(integers);
    EXPECT_EQ(describe(color), "(10, 20, 30, 40)");
}

TEST_F(ModelObjectMirror, ColourWritesTheOverrideFlagsAndFourFloats) {
    installModelKeys();
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    mirror->colorAttribute()->pack(record);
    // A packed colour has exactly three keys: the two override flags and a value array of four
    // elements, the first of them written as FLOAT32.
    EXPECT_EQ(record.size(), 3u);
    EXPECT_TRUE(record.find("overridden"));
    EXPECT_TRUE(record.find("silentOverride"));
    const msgpack::object* value = record.find("value");
    ASSERT_TRUE(value);
    ASSERT_EQ(value->type, msgpack::type::ARRAY);
    ASSERT_EQ(value->via.array.size, 4u);
    EXPECT_EQ(value->via.array.ptr[0].type, msgpack::type::FLOAT32);
}
