/*
 * Tests two-axis points and three-axis vectors. It covers clamping to a minimum and maximum,
 * change notices counted through the WatchedModelTest fixture, per-axis empty flags gated by
 * hasEmpty, and the keys pack writes. It also covers round trips through MessagePack records,
 * per-axis animation curves and keyframes, randomized values and clones. Each attribute is created
 * with the fixture's model as owner, and changes() counts only value-change events from the
 * model's consumer. Records come from RecordBuilder and copyThroughRecord, so unpack reads data
 * decoded from real bytes.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "base/QVRandom.h"
#include "model/attributes/AttributeTestSupport.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/objects/ObjectTestSupport.h"

namespace {

// Adds nothing; it only gives these tests their own suite name on the watched-model fixture.
class AxisAttribute : public WatchedModelTest {};

// Points have no setter for the maximum; the bounds of a model's own point are set this way.
class BoundedPoint : public QVAttributePoint {
public:
    // Writes maximum_ directly, since points have no setter for it, then calls setMinimum quietly,
    // so building a bounded point sends no notice.
    BoundedPoint(const std::string& name, QVModel* owner, engine::Vec2 minimum, engine::Vec2 maximum)
        : QVAttributePoint(name, owner) {
        maximum_ = {maximum.x, maximum.y};
        setMinimum(minimum, true);
    }
};

}  // namespace

TEST_F(AxisAttribute, PointsClampEveryAssignment) {
    // Bounds of 0 to 10 on both axes.
    auto* point = new BoundedPoint("Position", model.get(), {0, 0}, {10, 10});
    // A minimum above the maximum leaves every value at the maximum.
    auto* inverted = new BoundedPoint("Inverted", model.get(), {5, 5}, {1, 1});
    struct Case { QVAttributePoint* attribute; engine::Vec2 set; engine::Vec2 stored; };
    // With bounds 0 to 10, (-5, 20) clamps to (0, 10), and a NaN x becomes the minimum 0 while y =
    // 3 passes. With minimum 5 above maximum 1, a value of 3 ends at 1, so the maximum wins.
    const Case cases[] = {
        {point, {-5, 20}, {0, 10}},
        {point, {kNaN, 3}, {0, 3}},
        {inverted, {3, 3}, {1, 1}},
    };
    for (const Case& c : cases) {
        c.attribute->setValue(c.set);
        EXPECT_EQ(c.attribute->value(), c.stored) << c.attribute->name();
    }
    // Snapshot taken after the loop, which may itself have notified.
    const std::size_t before = changes();
    // (0, 3) equals what the NaN case stored, so nothing changes and nothing is sent.
    point->setValue(engine::Vec2(0, 3));
    EXPECT_EQ(changes(), before) << "an equal value tells nothing";
}

TEST_F(AxisAttribute, SetMinimumReclampsAndAlwaysTells) {
    auto* point = new QVAttributePoint("Position", model.get());
    // The true flag keeps the setup silent, so changes() starts at 0.
    point->setValue(engine::Vec2(1, 1), true);
    point->setVariableValue(engine::Vec2(-2, 9), true);
    // A minimum of -10 changes neither value, yet the count rises to 1: a setMinimum that is not
    // quiet always notifies.
    point->setMinimum(engine::Vec2(-10, -10));
    EXPECT_EQ(changes(), 1u);
    // Minimum (2, 0) lifts x of value (1, 1) and of variable (-2, 9) to 2; the y values 1 and 9
    // are at or above 0 and stay.
    point->setMinimum(engine::Vec2(2, 0));
    EXPECT_EQ(changes(), 2u);
    EXPECT_EQ(point->value(), engine::Vec2(2, 1));
    EXPECT_EQ(point->variableValue(), engine::Vec2(2, 9));
    // Quiet, so the count stays at 2.
    point->setMinimum(engine::Vec2(3, 3), true);
    EXPECT_EQ(changes(), 2u);
}

TEST_F(AxisAttribute, Vector3DClampsAndTellsOnAnyExactDifference) {
    auto* vector = new QVAttributeVector3D("Position", model.get());
    vector->setValue(engine::Vec3(1, 2, 3));
    // Setting the same value twice gives one notice.
    vector->setValue(engine::Vec3(1, 2, 3));
    EXPECT_EQ(changes(), 1u);
    // NaN differs from 1, so it counts as a change; with no explicit bounds it clamps to float
    // lowest, and infinity below clamps to float max.
    vector->setValue(engine::Vec3(kNaN, 2, 3));
    EXPECT_EQ(vector->value().x, std::numeric_limits<float>::lowest());
    EXPECT_EQ(changes(), 2u);
    vector->setValue(engine::Vec3(std::numeric_limits<float>::infinity(), 2, 3));
    EXPECT_EQ(vector->value().x, std::numeric_limits<float>::max());
}

TEST_F(AxisAttribute, EmptyFlagsTellOnlyWhereTheAttributeMayBeEmpty) {
    auto* point = new QVAttributePoint("Position", model.get());
    // Without hasEmpty, setEmpty still sets the axis flags but tells nothing.
    point->setEmpty(true);
    EXPECT_TRUE(point->isXEmpty());
    EXPECT_EQ(changes(), 0u);
    point->setEmpty(false);
    point->setHasEmpty(true);
    // Once hasEmpty is on, the first setEmpty(true) notifies and the repeat does not, so the count
    // is 1.
    point->setEmpty(true);
    point->setEmpty(true);
    EXPECT_EQ(changes(), 1u);
    // Turning hasEmpty off clears both axis flags with one notice each: 1 + 2 = 3.
    point->setHasEmpty(false);
    EXPECT_EQ(changes(), 3u) << "one notification per axis flag cleared";
    EXPECT_FALSE(point->isXEmpty());
    EXPECT_FALSE(point->isYEmpty());

    auto* vector = new QVAttributeVector3D("Direction", model.get());
    RecordBuilder record;
    record.with("isYEmpty", true);
    // The record sets isYEmpty while hasEmpty is false, so clearing hasEmpty then clears the flag
    // silently.
    vector->unpack(record.read());
    vector->setHasEmpty(false);
    EXPECT_FALSE(vector->isYEmpty());
    EXPECT_EQ(changes(), 3u) << "clearing while it could not be empty tells nothing";
}

TEST_F(AxisAttribute, AxisFlagsAreWrittenAsStoredButCopiedOnlyWhereTheSourceMayBeEmpty) {
    auto* point = new QVAttributePoint("Position", model.get());
    RecordBuilder record;
    record.with("isXEmpty", true);
    // Unpack sets isXEmpty even though hasEmpty is false, and pack writes it back as stored.
    point->unpack(record.read());
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    point->pack(written);
    // Starts false, so only a written true passes.
    bool xEmpty = false;
    written.getBool("isXEmpty", xEmpty);
    EXPECT_TRUE(xEmpty);

    // A clone of a source without hasEmpty drops the x flag.
    auto* copy = static_cast<QVAttributePoint*>(point->cloneNamed("Copy"));
    EXPECT_FALSE(copy->isXEmpty());
    point->setHasEmpty(true);
    // With hasEmpty on and x set quietly, the clone below keeps both the flag and hasEmpty.
    point->setEmpty(true, true);
    auto* emptyCopy = static_cast<QVAttributePoint*>(point->cloneNamed("Copy2"));
    EXPECT_TRUE(emptyCopy->isXEmpty());
    EXPECT_TRUE(emptyCopy->hasEmpty());
}

TEST_F(AxisAttribute, PackWritesItsKeysAndCurveListsOnlyForAnimatedAxes) {
    auto* point = new QVAttributePoint("Position", model.get());
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    // Without animation, only the two flags, the override keys and the two values are written.
    EXPECT_EQ(packedKeys(*point), (std::vector<std::string>{"isXEmpty", "isYEmpty", "overridden", "silentOverride",
                                                           "value", "variableValue"}));
    // One keyframe gives the vector curves on all three axes, so all three curve lists appear.
    vector->setKeyframe(engine::Vec3(1, 2, 3), 0.0f, 2);
    EXPECT_EQ(packedKeys(*vector),
              (std::vector<std::string>{"animationsX", "animationsY", "animationsZ", "isXEmpty", "isYEmpty",
                                        "isZEmpty", "overridden", "silentOverride", "value", "variableValue"}));
    // A null X curve leaves animationsX out, while Y, which has a curve, is written.
    point->setAnimationCurves({nullptr, flatCurve(1.0f)}, 0);
    const auto keys = packedKeys(*point);
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "animationsY") != keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "animationsX") == keys.end());
}

TEST_F(AxisAttribute, RecordsRoundTripWithCurves) {
    auto* point = new QVAttributePoint("Position", model.get());
    point->setValue(engine::Vec2(3, -4));
    point->setVariableValue(engine::Vec2(0.5f, 1));
    point->setAnimationCurves({flatCurve(7.0f), flatCurve(8.0f)}, 1);
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    vector->setValue(engine::Vec3(1, 2, 3));
    vector->setKeyframe(engine::Vec3(4, 5, 6), 0.0f, 6);

    auto* readPoint = new QVAttributePoint("Position2", model.get());
    auto* readVector = new QVAttributeVector3D("Direction2", model.get());
    copyThroughRecord(*point, *readPoint);
    copyThroughRecord(*vector, *readVector);
    EXPECT_EQ(readPoint->value(), engine::Vec2(3, -4));
    EXPECT_EQ(readPoint->variableValue(), engine::Vec2(0.5f, 1));
    // The two flat curves at index 1 read back as (7, 8).
    EXPECT_EQ(readPoint->animatedValue(0.0f, 1), engine::Vec2(7, 8));
    EXPECT_EQ(readVector->value(), engine::Vec3(1, 2, 3));
    // Value (1, 2, 3) plus the keyframe (4, 5, 6) gives (5, 7, 9) at index 6.
    EXPECT_EQ(readVector->valueAt(0.0f, 6), engine::Vec3(5, 7, 9));
    EXPECT_TRUE(readVector->hasAnimations());
}

TEST_F(AxisAttribute, ArraysOfTheWrongLengthRaiseTheTypeError) {
    auto* point = new QVAttributePoint("Position", model.get());
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    RecordBuilder three;
    three.with("value", std::vector<float>{1, 2, 3});
    // A point needs exactly two elements and a vector exactly three; other lengths are type
    // errors.
    EXPECT_THROW(point->unpack(three.read()), msgpack::type_error);
    RecordBuilder two;
    two.with("value", std::vector<float>{1, 2});
    EXPECT_THROW(vector->unpack(two.read()), msgpack::type_error);
    RecordBuilder integers;
    integers.with("value", std::vector<int>{1, 2});
    // Integer elements are accepted and stored as floats.
    point->unpack(integers.read());
    EXPECT_EQ(point->value(), engine::Vec2(1.0f, 2.0f));
}

TEST_F(AxisAttribute, CurveListsDifferInShape) {
    auto* point = new QVAttributePoint("Position", model.get());
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    QVAnimationCurve* pointY = flatCurve(1.0f);
    QVAnimationCurve* vectorY = flatCurve(2.0f);
    point->setAnimationCurves({nullptr, pointY}, 4);
    vector->setAnimationCurves({nullptr, vectorY, nullptr}, 4);
    // For the point, index 4 comes back as just {pointY}, with no slot for the null X; the vector
    // keeps a slot for every axis, nulls included.
    EXPECT_EQ(point->animationCurves(4), (QVAnimationCurves{pointY}));
    EXPECT_EQ(vector->animationCurves(4), (QVAnimationCurves{nullptr, vectorY, nullptr}));
    // An index that was never set gives an empty list.
    EXPECT_TRUE(point->animationCurves(5).empty());
}

TEST_F(AxisAttribute, SettingCurvesTellsOncePerAxisAndNeedsOneEntryPerAxis) {
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    QVAnimationCurve* x = flatCurve(1.0f);
    vector->setAnimationCurves({x, nullptr, nullptr}, 0);
    // Three notices per call, one per axis, and the identical second call notifies again.
    EXPECT_EQ(changes(), 3u);
    vector->setAnimationCurves({x, nullptr, nullptr}, 0);
    EXPECT_EQ(changes(), 6u);
    EXPECT_EQ(vector->animationCurves(0)[0], x);

    QVAnimationCurve* replacement = flatCurve(2.0f);
    // With one entry, axis 0 is replaced before the missing axes throw out_of_range; the
    // replacement stays, so the call does not undo itself.
    EXPECT_THROW(vector->setAnimationCurves({replacement}, 0), std::out_of_range);
    EXPECT_EQ(vector->animationCurves(0)[0], replacement) << "axes with an entry are set before the failure";
    // An empty list throws before touching any axis, so the replacement stays.
    EXPECT_THROW(vector->setAnimationCurves({}, 0), std::out_of_range);
    EXPECT_EQ(vector->animationCurves(0)[0], replacement);
}

TEST_F(AxisAttribute, KeyframesCreateSmoothedCurvesPerAxis) {
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    EXPECT_FALSE(vector->hasAnimations());
    vector->setKeyframe(engine::Vec3(0, 0, 0), 0.0f, 1);
    vector->setKeyframe(engine::Vec3(10, 20, 30), 1.0f, 1);
    vector->setKeyframe(engine::Vec3(0, 0, 0), 2.0f, 1);
    // One notice per keyframe, not one per axis.
    EXPECT_EQ(changes(), 3u);
    EXPECT_EQ(vector->animatedValue(1.0f, 1), engine::Vec3(10, 20, 30));
    // The middle Y key's inControl equals its value 20, a level tangent at the peak between two
    // zero keys.
    EXPECT_EQ(vector->curves(1).at(1)->keyframes()[1].inControl, 20.0f);
    // Index 0 got no keyframes and animates to zero.
    EXPECT_EQ(vector->animatedValue(1.0f, 0), engine::Vec3(0, 0, 0));
}

TEST_F(AxisAttribute, RandomizedValuesDrawTheLastAxisFirst) {
    auto* vector = new QVAttributeVector3D("Direction", model.get());
    vector->setValue(engine::Vec3(10, 20, 30));
    vector->setVariableValue(engine::Vec3(1, 2, 3));
    // Re-seeding with 11 replays the same draws. The expected values show z drawn first, then y,
    // then x, each as value + (2u - 1) * variable. For example, u = 0.75 for y gives 20 + 0.5 * 2
    // = 21.
    QVRandom::seed(11);
    const float uz = QVRandom::unit();
    const float uy = QVRandom::unit();
    const float ux = QVRandom::unit();
    QVRandom::seed(11);
    const engine::Vec3 drawn = vector->randomizedValue();
    EXPECT_FLOAT_EQ(drawn.x, 10 + (2 * ux - 1) * 1);
    EXPECT_FLOAT_EQ(drawn.y, 20 + (2 * uy - 1) * 2);
    EXPECT_FLOAT_EQ(drawn.z, 30 + (2 * uz - 1) * 3);
}

TEST_F(AxisAttribute, CopiesOwnTheirCurvesAndKeepTheirClass) {
    // The third constructor argument, 1, comes back from hasVariance on the copy.
    auto* vector = new QVAttributeVector3D("Direction", model.get(), 1);
    vector->setKeyframe(engine::Vec3(1, 2, 3), 0.0f, 0);
    auto* copy = vector->cloneNamed("Copy");
    EXPECT_STREQ(copy->className(), "QVAttributeVector3D");
    EXPECT_EQ(copy->hasVariance(), 1);
    // The copy's z curve is a separate object, yet it still evaluates to 3 at time 0.
    EXPECT_NE(copy->animationCurves(0)[2], vector->animationCurves(0)[2]);
    EXPECT_EQ(copy->animationCurves(0)[2]->evaluate(0.0f), 3.0f);
}
