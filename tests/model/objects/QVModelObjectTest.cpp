/*
 * Tests of the base object model. They cover the defaults from the controller's factory and how
 * animation curves for the current state add offsets to position, rotation, scale and opacity.
 * They also cover randomized values drawn from QVRandom in a fixed order, setters that notify only
 * on change, and fallbacks when there is no image. The static edge adjustment moves positions near
 * the screen edges when the visible size differs from the design size. The fixture's object starts
 * at position (10, 20), rotation 30, scale (2, 3) and opacity 0.5, and every expectation below is
 * traced from those values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/QVRandom.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelObject.h"
#include "support/ControllerTest.h"

namespace {

class ModelObject : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        object = std::static_pointer_cast<QVModelObject>(QVModelObject::create());
        object->positionAttribute()->setValue(engine::Vec2(10.0f, 20.0f));
        object->rotationAttribute()->setValue(30.0f);
        object->scaleAttribute()->setValue(engine::Vec2(2.0f, 3.0f));
        object->opacityAttribute()->setValue(0.5f);
    }

    std::shared_ptr<QVModelObject> object;
};

}  // namespace

TEST_F(ModelObject, FactoryModelIsUntitledAtUnitScaleOpaqueAndShown) {
    // A model made by class name through the controller ignores the fixture's settings and shows
    // the factory's own defaults.
    auto fresh = std::static_pointer_cast<QVModelObject>(QVModelController::shared()->createModel("QVModelObject"));
    EXPECT_EQ(fresh->name(), "Untitled");
    EXPECT_EQ(fresh->getScaleAt(0.0f, 0), engine::Vec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(fresh->getOpacityAt(0.0f, 0), 1.0f);
    EXPECT_FALSE(fresh->getHidden());
}

TEST_F(ModelObject, WithoutCurvesTheValuesStandAndOffsetsAreZero) {
    EXPECT_EQ(object->getPositionAt(1.0f, 0), engine::Vec2(10.0f, 20.0f));
    EXPECT_EQ(object->getPositionOffsetAt(1.0f, 0), engine::Vec2::ZERO);
    EXPECT_FLOAT_EQ(object->getRotationAt(1.0f, 0), 30.0f);
    EXPECT_FLOAT_EQ(object->getRotationOffsetAt(1.0f, 0), 0.0f);
    EXPECT_EQ(object->getScaleAt(1.0f, 0), engine::Vec2(2.0f, 3.0f));
    EXPECT_EQ(object->getScaleOffsetAt(1.0f, 0), engine::Vec2::ZERO);
    EXPECT_FLOAT_EQ(object->getOpacityAt(1.0f, 0), 0.5f);
}

TEST_F(ModelObject, CurvesOfTheCurrentStateAddToTheValues) {
    // Curves are given per component, for state 2 only. The nullptr leaves scale x without a
    // curve. Traced: position (10, 20) + (1, -2) = (11, 18), rotation 30 + 15 = 45, scale (2, 3) +
    // (0, 0.5) and opacity 0.5 + 0.25 = 0.75.
    object->positionAttribute()->setAnimationCurves({flatCurve(1.0f), flatCurve(-2.0f)}, 2);
    object->rotationAttribute()->setAnimationCurves({flatCurve(15.0f)}, 2);
    object->scaleAttribute()->setAnimationCurves({nullptr, flatCurve(0.5f)}, 2);
    object->opacityAttribute()->setAnimationCurves({flatCurve(0.25f)}, 2);

    EXPECT_EQ(object->getPositionAt(3.0f, 2), engine::Vec2(11.0f, 18.0f));
    EXPECT_EQ(object->getPositionOffsetAt(3.0f, 2), engine::Vec2(1.0f, -2.0f));
    EXPECT_FLOAT_EQ(object->getRotationAt(3.0f, 2), 45.0f);
    EXPECT_FLOAT_EQ(object->getRotationOffsetAt(3.0f, 2), 15.0f);
    EXPECT_EQ(object->getScaleAt(3.0f, 2), engine::Vec2(2.0f, 3.5f));
    EXPECT_EQ(object->getScaleOffsetAt(3.0f, 2), engine::Vec2(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(object->getOpacityAt(3.0f, 2), 0.75f);
}

TEST_F(ModelObject, ACurveOfAnotherStateHasNoEffect) {
    object->positionAttribute()->setAnimationCurves({flatCurve(1.0f), flatCurve(1.0f)}, 2);
    // Curves count only in the state they were set for, so states 0, 1 and 3 see the plain values
    // and zero offsets.
    for (int state : {0, 1, 3}) {
        EXPECT_EQ(object->getPositionAt(0.5f, state), engine::Vec2(10.0f, 20.0f)) << state;
        EXPECT_EQ(object->getPositionOffsetAt(0.5f, state), engine::Vec2::ZERO) << state;
    }
}

TEST_F(ModelObject, CurvesFollowTheirKeysOverTime) {
    auto curve = QVAnimationCurve::newDefault();
    // At time 0 the offset is 0, so rotation is 30. At time 5, past the last key at time 2, the
    // offset is 90, so rotation is 120. release() hands the curve over as the raw pointer
    // setAnimationCurves takes.
    curve->addKey(0.0f, 0.0f, false);
    curve->addKey(90.0f, 2.0f, false);
    object->rotationAttribute()->setAnimationCurves({curve.release()}, 0);
    EXPECT_FLOAT_EQ(object->getRotationAt(0.0f, 0), 30.0f);
    EXPECT_FLOAT_EQ(object->getRotationAt(5.0f, 0), 120.0f);
}

TEST_F(ModelObject, RandomizedValuesTakeAShareOfTheSpreadFromTheGenerator) {
    object->rotationAttribute()->setVariableValue(10.0f);
    object->positionAttribute()->setVariableValue(engine::Vec2(4.0f, 8.0f));

    // The generator is seeded, three units are drawn and then it is seeded again, so the model
    // draws the same sequence. Rotation draws first, then position y, then x, and changing that
    // order breaks the test. Each value is base + (2u - 1) * spread, so rotation lies in 20 to 40.
    QVRandom::seed(7);
    const float r = QVRandom::unit();
    const float ry = QVRandom::unit();
    const float rx = QVRandom::unit();
    QVRandom::seed(7);
    EXPECT_NEAR(object->getRandomizedRotation(), 30.0f + (2.0f * r - 1.0f) * 10.0f, 1e-4f);
    const engine::Vec2 position = object->getRandomizedPosition();
    EXPECT_NEAR(position.y, 20.0f + (2.0f * ry - 1.0f) * 8.0f, 1e-4f);
    EXPECT_NEAR(position.x, 10.0f + (2.0f * rx - 1.0f) * 4.0f, 1e-4f);
    EXPECT_EQ(object->getPositionVariable(), engine::Vec2(4.0f, 8.0f));
}

TEST_F(ModelObject, SettersNotifyOnlyRealChanges) {
    RecordingConsumer consumer;
    object->addConsumer(&consumer);
    // The second setZDepth(4) and setting the position it already holds record nothing. Only the
    // first Z Depth change and Scale going from (2, 3) to (1, 1) notify.
    object->setZDepth(4);
    object->setZDepth(4);
    object->setPosition(engine::Vec2(10.0f, 20.0f));
    object->setScale(engine::Vec2(1.0f, 1.0f));
    EXPECT_EQ(object->zDepthAttribute()->value(), 4);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Z Depth 0", "attribute Scale 0"}));
    object->removeConsumer(&consumer);
}

TEST_F(ModelObject, WithoutAnImageTheContentSizeIs100By100) {
    // Without an image the content size falls back to 100 by 100, and there is no shape, no
    // spawner and a spawn rate of 0.
    EXPECT_EQ(object->getContentSizeAt(0.0f), engine::Size(100.0f, 100.0f));
    EXPECT_FALSE(object->getImage());
    EXPECT_FALSE(object->getCollisionShape());
    EXPECT_FALSE(object->hasSpawner());
    EXPECT_FLOAT_EQ(object->getSpawnRate(), 0.0f);
}

TEST_F(ModelObject, WithoutGeneralSettingsThePositionIsNotAdjusted) {
    // With no general settings loaded, the position is returned as stored even for an 800 by 600
    // screen.
    EXPECT_EQ(object->getEdgeAdjustedPosition(0.0f, 0, engine::Size(800.0f, 600.0f)), engine::Vec2(10.0f, 20.0f));
}

namespace {

// orientation labels the row, design is the size positions are authored for, visible is the actual
// screen, and position goes in while adjusted comes out.
struct EdgeCase {
    const char* orientation;
    engine::Size design;
    engine::Size visible;
    engine::Vec2 position;
    engine::Vec2 adjusted;
};

// The outer 30 % of each axis keep their distance to the nearer edge; the tests are strict.
const EdgeCase kEdgeCases[] = {
    {"same size", {1136, 640}, {1136, 640}, {1000, 600}, {1000, 600}},
    {"same size", {1136, 640}, {1136, 640}, {20, 10}, {20, 10}},
    {"landscape wider", {1136, 640}, {1280, 640}, {1000, 300}, {1072, 300}},
    {"landscape wider", {1136, 640}, {1280, 640}, {100, 300}, {28, 300}},
    {"landscape wider", {1136, 640}, {1280, 640}, {568, 300}, {568, 300}},
    {"landscape taller", {1136, 640}, {1136, 768}, {568, 500}, {568, 564}},
    {"landscape taller", {1136, 640}, {1136, 768}, {568, 100}, {568, 36}},
    {"landscape taller", {1136, 640}, {1136, 768}, {568, 192}, {568, 192}},
    {"landscape taller", {1136, 640}, {1136, 768}, {568, 448}, {568, 448}},
    {"landscape narrower", {1136, 640}, {1000, 640}, {1100, 50}, {1032, 50}},
    {"portrait taller", {640, 1136}, {640, 1280}, {320, 1000}, {320, 1072}},
    {"portrait taller", {640, 1136}, {640, 1280}, {320, 100}, {320, 28}},
    {"portrait wider", {640, 1136}, {768, 1136}, {600, 568}, {664, 568}},
    {"portrait wider", {640, 1136}, {768, 1136}, {30, 40}, {-34, 40}},
    {"portrait corners", {640, 1136}, {768, 1280}, {600, 1100}, {664, 1172}},
};

class EdgeAdjustment : public ::testing::TestWithParam<EdgeCase> {};

}  // namespace

TEST_P(EdgeAdjustment, KeepsTheDistanceToTheNearerEdge) {
    const EdgeCase& c = GetParam();
    // Worked example, landscape wider: the visible width 1280 exceeds the design width 1136 by
    // 144, half of that being 72. x = 1000 lies beyond 70% of 1136 (795.2) and moves to 1072, x =
    // 100 lies below 30% and moves to 28, and 568 stays. For the taller case, 100 moves by half of
    // 128 to 36, and the bounds 192 and 448 stay.
    const engine::Vec2 adjusted = QVModelObject::edgeAdjusted(c.position, c.design, c.visible);
    EXPECT_FLOAT_EQ(adjusted.x, c.adjusted.x) << c.orientation;
    EXPECT_FLOAT_EQ(adjusted.y, c.adjusted.y) << c.orientation;
}

INSTANTIATE_TEST_SUITE_P(LandscapeAndPortrait, EdgeAdjustment, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             // Test names come from the orientation with spaces turned into
                             // underscores, plus the row index, since gtest parameter names may
                             // not contain spaces.
                             std::string name = info.param.orientation;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name + "_" + std::to_string(info.index);
                         });
