/*
 * Exercises the fundamental attribute template through its bool, int, unsigned, float, double and
 * key members. The watched model counts change notifications, so tests check both the stored value
 * and how many notifications each call caused. Setters clamp into the attribute's bounds, while
 * values unpacked from a record are taken unclamped and silently, and malformed record values
 * raise msgpack's type error. Further tests cover per-state animation curves, values at a time,
 * randomized spread, record round trips, copies and per-class identity.
 */
#include "model/attributes/QVBaseAttributeFundamental.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "base/QVRandom.h"
#include "model/attributes/AttributeTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeConnectedComponents.h"
#include "model/attributes/QVAttributeDouble.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeUInt.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The fixture's model reports changes, and installKeys overrides the base hook so the names Speed,
// Count and Flag are registered as keys.
class FundamentalAttribute : public WatchedModelTest {
protected:
    void installKeys() override { installAttributeKeys({"Speed", "Count", "Flag"}); }
};

// Builds a default curve with a single key of the given value at time 0.0, so evaluating it at
// time zero gives that value back.
QVAnimationCurve* curveOf(float value) {
    auto curve = QVAnimationCurve::newDefault();
    curve->addKey(value, 0.0f, true);
    // release takes the curve out of the unique_ptr, so whoever receives the raw pointer, normally
    // setAnimationCurves, holds it from then on.
    return curve.release();
}

}  // namespace

TEST_F(FundamentalAttribute, SetValueClampsIntoTheBoundsAndTellsOnlyRealChanges) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    speed->setRange(0.0f, 1.0f);
    // Each case gives the value passed in, the value expected afterwards and the running count of
    // notifications so far.
    struct Case { float set; float stored; std::size_t changesAfter; };
    // With range [0,1], 1.5 clamps to 1.0 (one change). 2.0 clamps to the 1.0 already held and
    // -3.0 to the 0.0 already held, so neither raises the count. NaN lands on the minimum 0.0, and
    // each infinity clamps to its nearer bound.
    const Case cases[] = {
        {1.5f, 1.0f, 1}, {2.0f, 1.0f, 1}, {kNaN, 0.0f, 2}, {0.5f, 0.5f, 3},
        {kInf, 1.0f, 4}, {-kInf, 0.0f, 5}, {-3.0f, 0.0f, 5},
    };
    for (const Case& c : cases) {
        speed->setValue(c.set);
        EXPECT_EQ(speed->value(), c.stored) << "after " << c.set;
        EXPECT_EQ(changes(), c.changesAfter) << "after " << c.set;
    }
}

// A fresh attribute's bounds are its type's full range, using lowest and max from numeric_limits
// for the floating types.
TEST_F(FundamentalAttribute, ConstructedBoundsAreTheTypesLimits) {
    auto* flag = new QVAttributeBool("Flag", model.get());
    auto* count = new QVAttributeInt("Count", model.get());
    auto* speed = new QVAttributeFloat("Speed", model.get());
    auto* unsignedCount = new QVAttributeUInt("Unsigned", model.get());
    auto* precise = new QVAttributeDouble("Precise", model.get());
    EXPECT_EQ(flag->minimum(), false);
    EXPECT_EQ(flag->maximum(), true);
    EXPECT_EQ(count->minimum(), INT32_MIN);
    EXPECT_EQ(count->maximum(), INT32_MAX);
    EXPECT_EQ(unsignedCount->maximum(), UINT32_MAX);
    EXPECT_EQ(speed->minimum(), -3.4028234663852886e38f);
    EXPECT_EQ(speed->maximum(), 3.4028234663852886e38f);
    EXPECT_EQ(precise->maximum(), 1.7976931348623157e308);
    // Infinity clamps to the finite float maximum. NaN on the double goes to the minimum, the same
    // NaN rule the clamping test shows for float.
    speed->setValue(kInf);
    EXPECT_EQ(speed->value(), 3.4028234663852886e38f);
    precise->setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(precise->value(), -1.7976931348623157e308);
}

TEST_F(FundamentalAttribute, RecordsAreReadUnclampedAndSilently) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    speed->setRange(0.0f, 1.0f);
    RecordBuilder record;
    // The float range [0,1] is ignored by unpack: 1.5 is kept, and the integer 2 becomes the float
    // 2.0.
    record.with("value", 1.5).with("variableValue", 2).with("isEmpty", true);
    speed->unpack(record.read());
    EXPECT_EQ(speed->value(), 1.5f);
    EXPECT_EQ(speed->variableValue(), 2.0f);
    EXPECT_EQ(changes(), 0u);
}

TEST_F(FundamentalAttribute, RecordValuesOfTheWrongFormRaiseTheTypeError) {
    auto* count = new QVAttributeInt("Count", model.get());
    auto* unsignedCount = new QVAttributeUInt("Unsigned", model.get());
    auto* flag = new QVAttributeBool("Flag", model.get());
    auto* speed = new QVAttributeFloat("Speed", model.get());
    struct Case { QVBaseAttribute* attribute; msgpack::object value; };
    // The zone owns the bytes of the string object built in the cases, so it must live until the
    // loop is done.
    msgpack::zone zone;
    // Each case is a value its attribute must refuse: a negative number for unsigned, integers one
    // past either end of the signed 32-bit range, a float for int, an integer for bool, and a
    // string or bool for float.
    const Case cases[] = {
        {unsignedCount, msgpack::object(-1)},
        {count, msgpack::object(std::int64_t{2147483648})},
        {count, msgpack::object(std::int64_t{-2147483649})},
        {count, msgpack::object(1.5)},
        {flag, msgpack::object(1)},
        {speed, msgpack::object(std::string("fast"), zone)},
        {speed, msgpack::object(true)},
    };
    for (const Case& c : cases) {
        RecordBuilder record;
        record.withObject("value", c.value);
        EXPECT_THROW(c.attribute->unpack(record.read()), msgpack::type_error) << c.attribute->name();
    }
}

TEST_F(FundamentalAttribute, IntegersAreAcceptedWhereFloatsAreStored) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    auto* precise = new QVAttributeDouble("Precise", model.get());
    RecordBuilder record;
    // Signed and unsigned integers are widened for float and double attributes, unlike the
    // integer-to-bool and float-to-int cases that throw.
    record.with("value", -7).with("variableValue", 3u);
    const QVMessagePackMap map = record.read();
    speed->unpack(map);
    precise->unpack(map);
    EXPECT_EQ(speed->value(), -7.0f);
    EXPECT_EQ(precise->variableValue(), 3.0);
}

TEST_F(FundamentalAttribute, EmptyOnlyWhereTheAttributeMayBeEmpty) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    RecordBuilder record;
    record.with("isEmpty", true);
    // Without setHasEmpty, the isEmpty key is read but isEmpty() still reports false, and pack
    // writes false.
    speed->unpack(record.read());
    EXPECT_FALSE(speed->isEmpty());

    msgpack::zone zone;
    QVMessagePackMap written(zone);
    speed->pack(written);
    // Starting at true makes the check prove that pack wrote false, since a missing key would
    // leave true in place.
    bool packedEmpty = true;
    written.getBool("isEmpty", packedEmpty);
    EXPECT_FALSE(packedEmpty);

    speed->setHasEmpty(true);
    // The flag read from the record was kept all along, so allowing empty now reveals it, and no
    // notification is sent.
    EXPECT_TRUE(speed->isEmpty());
    EXPECT_EQ(changes(), 0u);
    // Disallowing empty sends one notification and clears the stored flag, so allowing it again
    // leaves the attribute non-empty.
    speed->setHasEmpty(false);
    EXPECT_FALSE(speed->isEmpty());
    EXPECT_EQ(changes(), 1u);
    speed->setHasEmpty(true);
    EXPECT_FALSE(speed->isEmpty());
}

TEST_F(FundamentalAttribute, PackWritesExactlyItsKeysAndAnimationsOnlyWithCurves) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    const std::vector<std::string> plain{"isEmpty", "overridden", "silentOverride", "value", "variableValue"};
    // With no curves, the record has exactly these five keys.
    EXPECT_EQ(packedKeys(*speed), plain);

    speed->setAnimationCurves({curveOf(2.0f)}, 3);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    speed->pack(written);
    // One curve adds just the animations array. Each of its elements is a map, and the element for
    // this curve records state 3.
    EXPECT_EQ(written.size(), plain.size() + 1);
    const msgpack::object* animations = written.find("animations");
    ASSERT_NE(animations, nullptr);
    ASSERT_EQ(animations->via.array.size, 1u);
    QVMessagePackMap element;
    // The array entry is loaded into its own map so its state can be read like any other record
    // field.
    element.addEntries(animations->via.array.ptr[0]);
    std::int32_t state = 0;
    EXPECT_TRUE(element.getInt("state", state));
    EXPECT_EQ(state, 3);
}

TEST_F(FundamentalAttribute, SettingTheHeldCurveOnlyNotifiesAndNullRemovesIt) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    QVAnimationCurve* curve = curveOf(2.0f);
    speed->setAnimationCurves({curve}, 1);
    // Handing back the curve already held for state 1 still notifies, for two changes in all. The
    // same pointer is kept, not destroyed or replaced.
    speed->setAnimationCurves({curve}, 1);
    EXPECT_EQ(changes(), 2u);
    ASSERT_EQ(speed->animationCurves(1).size(), 1u);
    EXPECT_EQ(speed->animationCurves(1)[0], curve);
    EXPECT_EQ(curve->evaluate(0.0f), 2.0f);  // still alive

    // A null entry removes the state's curves and notifies once more. An empty list is refused
    // with out_of_range.
    speed->setAnimationCurves({nullptr}, 1);
    EXPECT_TRUE(speed->animationCurves(1).empty());
    EXPECT_EQ(changes(), 3u);
    EXPECT_THROW(speed->setAnimationCurves({}, 1), std::out_of_range);
}

TEST_F(FundamentalAttribute, ValueAtATimeAddsTheStatesCurve) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    speed->setValue(10.0f);
    auto curve = QVAnimationCurve::newDefault();
    curve->addKey(0.0f, 0.0f, true);
    curve->addKey(4.0f, 1.0f, true);
    speed->setAnimationCurves({curve.release()}, 2);
    // State 7 has no curve, so its animated value is 0 at any time. State 2's curve runs from 0 at
    // time 0 to 4 at time 1, giving 2 at time 0.5.
    EXPECT_EQ(speed->animatedValue(5.0f, 7), 0.0f);
    EXPECT_EQ(speed->animatedValue(0.5f, 2), 2.0f);
    // valueAt adds the state's curve value to the stored 10, giving 12; for state 7 it is just 10.
    EXPECT_EQ(speed->valueAt(0.5f, 2), 12.0f);
    EXPECT_EQ(speed->valueAt(0.5f, 7), 10.0f);
}

TEST_F(FundamentalAttribute, IntegerValuesAtATimeAreDefinedForEveryCurveValue) {
    auto* count = new QVAttributeInt("Count", model.get());
    // The stored value sits one below INT32_MAX, so any positive curve value pushes valueAt to the
    // limit.
    count->setValue(INT32_MAX - 1);
    struct Case { float curveValue; std::int32_t animated; std::int32_t at; };
    // animated is the curve value converted to int; at is the stored value plus it. NaN gives 0
    // for both. The infinities and 1e20 saturate at the limits. 2.7 truncates to 2, and INT32_MAX
    // - 1 + 2 saturates at INT32_MAX.
    const Case cases[] = {
        {kNaN, 0, 0},
        {kInf, INT32_MAX, INT32_MAX},
        {-kInf, INT32_MIN, INT32_MIN},
        {1e20f, INT32_MAX, INT32_MAX},
        {2.7f, 2, INT32_MAX},
    };
    for (const Case& c : cases) {
        count->setAnimationCurves({curveOf(c.curveValue)}, 0);
        EXPECT_EQ(count->animatedValue(0.0f, 0), c.animated) << c.curveValue;
        EXPECT_EQ(count->valueAt(0.0f, 0), c.at) << c.curveValue;
    }
}

TEST_F(FundamentalAttribute, RandomizedValueSpreadsByTheVariableValue) {
    auto* speed = new QVAttributeFloat("Speed", model.get());
    speed->setValue(10.0f);
    speed->setVariableValue(2.0f);
    // Seeding with 5 twice replays the same unit draw u. The first randomized value must therefore
    // equal 10 + 2·(2u - 1), a spread of ±2 around 10.
    QVRandom::seed(5);
    const float u = QVRandom::unit();
    QVRandom::seed(5);
    EXPECT_FLOAT_EQ(speed->randomizedValue(), 10.0f + 2.0f * (2.0f * u - 1.0f));
    // Every later draw must stay within value ± variable value, here [8, 12].
    for (int i = 0; i < 100; ++i) {
        const float drawn = speed->randomizedValue();
        EXPECT_GE(drawn, 8.0f);
        EXPECT_LE(drawn, 12.0f);
    }
    auto* count = new QVAttributeUInt("Count", model.get());
    count->setVariableValue(UINT32_MAX);
    for (int i = 0; i < 20; ++i) EXPECT_LE(count->randomizedValue(), UINT32_MAX);
}

TEST_F(FundamentalAttribute, RecordsRoundTripForEveryMember) {
    auto* flag = new QVAttributeBool("Flag", model.get());
    auto* count = new QVAttributeInt("Count", model.get());
    auto* unsignedCount = new QVAttributeUInt("Unsigned", model.get());
    auto* speed = new QVAttributeFloat("Speed", model.get());
    auto* precise = new QVAttributeDouble("Precise", model.get());
    auto* key = new QVAttributeKey("Key", model.get());
    flag->setValue(true);
    count->setValue(-42);
    count->setVariableValue(3);
    unsignedCount->setValue(4000000000u);
    speed->setValue(2.5f);
    speed->setHasEmpty(true);
    speed->setEmpty(true);
    // Curves may be kept under a negative state number such as -4.
    speed->setAnimationCurves({curveOf(6.0f)}, -4);
    precise->setValue(0.1);
    key->setValue(0x01000004);

    // The readers belong to a second model and have other names, so what they get comes only
    // through the record.
    auto target = TestModel::make("Target");
    auto* readFlag = new QVAttributeBool("Flag2", target.get());
    auto* readCount = new QVAttributeInt("Count2", target.get());
    auto* readUnsigned = new QVAttributeUInt("Unsigned2", target.get());
    auto* readSpeed = new QVAttributeFloat("Speed2", target.get());
    auto* readPrecise = new QVAttributeDouble("Precise2", target.get());
    auto* readKey = new QVAttributeKey("Key2", target.get());
    copyThroughRecord(*flag, *readFlag);
    copyThroughRecord(*count, *readCount);
    copyThroughRecord(*unsignedCount, *readUnsigned);
    copyThroughRecord(*speed, *readSpeed);
    copyThroughRecord(*precise, *readPrecise);
    copyThroughRecord(*key, *readKey);

    EXPECT_TRUE(readFlag->value());
    EXPECT_EQ(readCount->value(), -42);
    EXPECT_EQ(readCount->variableValue(), 3);
    EXPECT_EQ(readUnsigned->value(), 4000000000u);
    EXPECT_EQ(readSpeed->value(), 2.5f);
    // hasEmpty is not among the packed keys, so the reader must allow empty itself before the
    // empty flag read from the record shows.
    readSpeed->setHasEmpty(true);
    EXPECT_TRUE(readSpeed->isEmpty());
    EXPECT_EQ(readSpeed->animatedValue(0.0f, -4), 6.0f);
    EXPECT_EQ(readPrecise->value(), 0.1);
    EXPECT_EQ(readKey->value(), 0x01000004);
}

TEST_F(FundamentalAttribute, CopiesTakeValuesBoundsAndOwnCurves) {
    // The third constructor argument sets hasVariance, which the copy reports as 1.
    auto* speed = new QVAttributeFloat("Speed", model.get(), 1);
    speed->setRange(-1.0f, 5.0f);
    speed->setValue(3.0f);
    speed->setVariableValue(0.5f);
    speed->setHasEmpty(true);
    speed->setEmpty(true);
    speed->setAnimationCurves({curveOf(2.0f)}, 1);

    auto target = TestModel::make("Target");
    auto* copy = dynamic_cast<QVAttributeFloat*>(speed->cloneFor(target.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner(), target.get());
    EXPECT_EQ(copy->hasVariance(), 1);
    EXPECT_EQ(copy->value(), 3.0f);
    EXPECT_EQ(copy->variableValue(), 0.5f);
    EXPECT_EQ(copy->minimum(), -1.0f);
    EXPECT_EQ(copy->maximum(), 5.0f);
    EXPECT_TRUE(copy->isEmpty());
    ASSERT_EQ(copy->animationCurves(1).size(), 1u);
    // The copy holds its own curve object, a different pointer that evaluates to the same 2.0.
    EXPECT_NE(copy->animationCurves(1)[0], speed->animationCurves(1)[0]);
    EXPECT_EQ(copy->animationCurves(1)[0]->evaluate(0.0f), 2.0f);
}

TEST(FundamentalAttributeIdentity, EveryMemberHasItsOwnClassNameAndTypeId) {
    auto model = TestModel::make();
    const QVBaseAttribute* members[] = {
        new QVAttributeBool("a", model.get()),   new QVAttributeInt("b", model.get()),
        new QVAttributeUInt("c", model.get()),   new QVAttributeFloat("d", model.get()),
        new QVAttributeDouble("e", model.get()), new QVAttributeKey("f", model.get()),
        new QVAttributeConnectedComponents("g", model.get()),
    };
    const char* names[] = {"QVAttributeBool",   "QVAttributeInt", "QVAttributeUInt",
                           "QVAttributeFloat",  "QVAttributeDouble", "QVAttributeKey",
                           "QVAttributeConnectedComponents"};
    std::set<QVTypeId> ids;
    for (std::size_t i = 0; i < std::size(members); ++i) {
        EXPECT_STREQ(members[i]->className(), names[i]);
        ids.insert(members[i]->typeId());
        const QVBaseAttribute* copy = members[i]->cloneNamed(std::string(names[i]) + " copy");
        EXPECT_STREQ(copy->className(), names[i]);
        EXPECT_EQ(copy->typeId(), members[i]->typeId());
    }
    // Seven distinct ids in the set mean no two of the seven classes share a type id.
    EXPECT_EQ(ids.size(), std::size(members));
    EXPECT_EQ(QVAttributeKey::staticTypeId(), members[5]->typeId());
    // The key stores a signed 32-bit value like Int, yet it has a type id of its own.
    EXPECT_NE(QVAttributeKey::staticTypeId(), QVAttributeInt::staticTypeId());
}
