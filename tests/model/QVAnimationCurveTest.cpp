/*
 * Checks QVAnimationCurve: evaluation outside, between and at its keys, smoothing of control
 * values, insertion and overwriting of keys, copies that sort and resmooth, and the msgpack record
 * forms of a curve and of a state-keyed curve map. Points travel as a flat array of two-number
 * elements, two per key: time and value, then the in and out control values. Curves are built
 * either through addKey, which smooths as it goes, or through appendPoints, which takes the given
 * controls as they are.
 */
#include "model/QVAnimationCurve.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "model/attributes/AttributeTestSupport.h"

namespace {

// Pairs are written time first while addKey takes the value first, so {1.0f, 10.0f} is a key of
// value 10 at time 1.
QVAnimationCurve curveOf(std::initializer_list<std::pair<float, float>> timeValues, bool smooth = true) {
    QVAnimationCurve curve;
    for (auto [time, value] : timeValues) curve.addKey(value, time, smooth);
    return curve;
}

// A two-element double array, the form of one element of a points array.
msgpack::object pairObject(msgpack::zone& zone, double a, double b) {
    return msgpack::object(std::vector<double>{a, b}, zone);
}

}  // namespace

TEST(AnimationCurve, EvaluatesBeforeBetweenAndAfterItsKeys) {
    const QVAnimationCurve curve = curveOf({{0.0f, 0.0f}, {1.0f, 10.0f}});
    struct Case { float time; float expected; };
    // With flat ends the control values are 0, 0, 10, 10, so at t 0.5 the Bezier gives
    // 3·0.5·0.25·10 + 0.125·10 = 3.75 + 1.25 = 5; outside the keys the value clamps to the nearest
    // end.
    for (Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.5f, 5.0f}, Case{1.0f, 10.0f}, Case{2.0f, 10.0f}})
        EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.expected) << "at " << c.time;
}

TEST(AnimationCurve, EmptyCurveIsZeroAndOneKeyIsConstant) {
    QVAnimationCurve curve;
    EXPECT_EQ(curve.evaluate(3.0f), 0.0f);
    curve.addKey(7.0f, 2.0f, true);
    EXPECT_EQ(curve.evaluate(-100.0f), 7.0f);
    EXPECT_EQ(curve.evaluate(100.0f), 7.0f);
}

TEST(AnimationCurve, EvaluationIsTheCubicBezierOfTheControlValues) {
    msgpack::zone zone;
    // Keys at 0 and 2 with value 0; out control of the first 4, in control of the second 8.
    QVAnimationCurve shaped;
    std::vector<msgpack::object> elements{pairObject(zone, 0, 0), pairObject(zone, 0, 4),
                                          pairObject(zone, 2, 0), pairObject(zone, 8, 0)};
    // Each control element holds the in control then the out control, so {0, 4} gives the first
    // key out control 4 and {8, 0} gives the second key in control 8; the key values of 0 drop the
    // end terms of the Bezier.
    shaped.appendPoints(msgpack::object(elements, zone));
    // t = 0.25: 3·t·s²·4 + 3·t²·s·8 = 3·0.25·0.5625·4 + 3·0.0625·0.75·8
    EXPECT_FLOAT_EQ(shaped.evaluate(0.5f), 1.6875f + 1.125f);
}

TEST(AnimationCurve, SmoothingFollowsTheNeighboursAndKeepsEndsFlat) {
    const QVAnimationCurve peak = curveOf({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
    ASSERT_EQ(peak.keyframes().size(), 3u);
    // Both neighbours are 0, so the slope term (0 − 0) / 4 vanishes and both controls equal the
    // key value 10.
    EXPECT_FLOAT_EQ(peak.keyframes()[1].inControl, 10.0f);
    EXPECT_FLOAT_EQ(peak.keyframes()[1].outControl, 10.0f);

    const QVAnimationCurve ramp = curveOf({{0.0f, 0.0f}, {1.0f, 4.0f}, {2.0f, 12.0f}});
    const auto& middle = ramp.keyframes()[1];
    // Each middle control moves by a quarter of the difference between the neighbours: 4 − 3 = 1
    // in and 4 + 3 = 7 out.
    EXPECT_FLOAT_EQ(middle.inControl, 4.0f + (0.0f - 12.0f) / 4.0f);
    EXPECT_FLOAT_EQ(middle.outControl, 4.0f + (12.0f - 0.0f) / 4.0f);
    // The first key's out control and the last key's in control stay at their own values.
    EXPECT_FLOAT_EQ(ramp.keyframes()[0].outControl, 0.0f);
    EXPECT_FLOAT_EQ(ramp.keyframes()[2].inControl, 12.0f);
}

TEST(AnimationCurve, KeyAtAnExistingTimeIsOverwrittenFlatWithoutSmoothing) {
    QVAnimationCurve curve = curveOf({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
    // Though asked to smooth, the overwritten key gets flat controls equal to its new value 4, and
    // the count stays three.
    curve.addKey(4.0f, 1.0f, true);
    ASSERT_EQ(curve.keyframes().size(), 3u);
    const auto& key = curve.keyframes()[1];
    EXPECT_EQ(key.value, 4.0f);
    EXPECT_EQ(key.inControl, 4.0f);
    EXPECT_EQ(key.outControl, 4.0f);
    EXPECT_EQ(curve.keyframes()[0].value, 0.0f);
    EXPECT_EQ(curve.keyframes()[2].value, 0.0f);
}

TEST(AnimationCurve, KeysAreInsertedInTimeOrder) {
    // The key added last, at time 0.5, lands between times 0 and 1 rather than at the end.
    const QVAnimationCurve curve = curveOf({{0.0f, 1.0f}, {1.0f, 3.0f}, {0.5f, 2.0f}});
    ASSERT_EQ(curve.keyframes().size(), 3u);
    EXPECT_EQ(curve.keyframes()[1].time, 0.5f);
    EXPECT_EQ(curve.keyframes()[1].value, 2.0f);
}

TEST(AnimationCurve, CopyIsSortedSmoothedAndCarriesTheDefaultPreset) {
    msgpack::zone zone;
    QVAnimationCurve source;
    std::vector<msgpack::object> elements{pairObject(zone, 2, 5), pairObject(zone, 1, 1),
                                          pairObject(zone, 0, 0), pairObject(zone, 9, 9),
                                          pairObject(zone, 1, 8), pairObject(zone, 3, 3)};
    // The six elements are three keys, at times 2, 0 and 1 with values 5, 0 and 8, each followed
    // by given controls.
    source.appendPoints(msgpack::object(elements, zone));
    source.setPreset(7);

    // The copy reorders the keys to times 0, 1, 2 and recomputes the controls: the middle in
    // control becomes 8 + (0 − 5) / 4 = 6.75, the first key's given control 9 gives way to its
    // flat value 0, and preset 7 is not carried.
    const auto copy = QVAnimationCurve::copy(source);
    EXPECT_EQ(copy->preset(), QVAnimationCurve::kDefaultPreset);
    ASSERT_EQ(copy->keyframes().size(), 3u);
    const float times[] = {0.0f, 1.0f, 2.0f};
    const float values[] = {0.0f, 8.0f, 5.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->keyframes()[i].time, times[i]);
        EXPECT_EQ(copy->keyframes()[i].value, values[i]);
    }
    EXPECT_FLOAT_EQ(copy->keyframes()[1].inControl, 8.0f + (0.0f - 5.0f) / 4.0f);
    EXPECT_EQ(copy->keyframes()[0].outControl, 0.0f);
}

TEST(AnimationCurve, EqualTimesInACopyKeepTheLaterValue) {
    msgpack::zone zone;
    QVAnimationCurve source;
    std::vector<msgpack::object> elements{pairObject(zone, 1, 2), pairObject(zone, 0, 0),
                                          pairObject(zone, 1, 6), pairObject(zone, 0, 0)};
    // Two keys at time 1, values 2 and 6, each followed by controls; the copy merges them into one
    // key.
    source.appendPoints(msgpack::object(elements, zone));
    const auto copy = QVAnimationCurve::copy(source);
    ASSERT_EQ(copy->keyframes().size(), 1u);
    EXPECT_EQ(copy->keyframes()[0].value, 6.0f);
}

TEST(AnimationCurve, PointsHoldTimeValueThenControlsPerKey) {
    QVAnimationCurve curve = curveOf({{0.0f, 1.0f}, {2.0f, 3.0f}});
    msgpack::zone zone;
    const msgpack::object points = curve.pointsObject(zone);
    ASSERT_EQ(points.type, msgpack::type::ARRAY);
    ASSERT_EQ(points.via.array.size, 4u);
    // Flat ends make each key's controls equal its value, so values 1 and 3 repeat in the control
    // elements.
    const std::vector<std::vector<float>> expected{{0, 1}, {1, 1}, {2, 3}, {3, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        const msgpack::object& element = points.via.array.ptr[i];
        ASSERT_EQ(element.via.array.size, 2u);
        EXPECT_EQ(element.via.array.ptr[0].type, msgpack::type::FLOAT32);
        EXPECT_EQ(element.as<std::vector<float>>(), expected[i]) << "element " << i;
    }
}

TEST(AnimationCurve, AppendedPointsIgnoreATrailingOddElement) {
    msgpack::zone zone;
    std::vector<msgpack::object> elements;
    // Five elements make two whole keys; the fifth, lacking its control element, is dropped.
    for (int i = 0; i < 5; ++i) elements.push_back(pairObject(zone, i, i));
    QVAnimationCurve curve;
    curve.appendPoints(msgpack::object(elements, zone));
    EXPECT_EQ(curve.keyframes().size(), 2u);
}

TEST(AnimationCurve, MalformedPointsRaiseTheTypeErrorAndChangeNothing) {
    msgpack::zone zone;
    // In each case the second element, the first key's controls, has the wrong form: three
    // numbers, strings, or no array at all.
    const std::vector<std::vector<msgpack::object>> cases{
        {pairObject(zone, 0, 0), msgpack::object(std::vector<int>{1, 2, 3}, zone)},
        {pairObject(zone, 0, 0), msgpack::object(std::vector<std::string>{"a", "b"}, zone)},
        {pairObject(zone, 0, 0), msgpack::object(true)},
    };
    for (const auto& elements : cases) {
        QVAnimationCurve curve;
        curve.addKey(1.0f, 0.0f, true);
        EXPECT_THROW(curve.appendPoints(msgpack::object(elements, zone)), msgpack::type_error);
        // The key from before the call remains and the half-read key is not added.
        EXPECT_EQ(curve.keyframes().size(), 1u);
    }
    QVAnimationCurve curve;
    EXPECT_THROW(curve.appendPoints(msgpack::object(5)), msgpack::type_error);
}

TEST(AnimationCurve, IntegersAndOversizedDoublesReadAsFloats) {
    msgpack::zone zone;
    std::vector<msgpack::object> elements{msgpack::object(std::vector<int>{-2, 3}, zone),
                                          pairObject(zone, 1e300, -1e300)};
    QVAnimationCurve curve;
    curve.appendPoints(msgpack::object(elements, zone));
    ASSERT_EQ(curve.keyframes().size(), 1u);
    EXPECT_EQ(curve.keyframes()[0].time, -2.0f);
    EXPECT_EQ(curve.keyframes()[0].value, 3.0f);
    EXPECT_EQ(curve.keyframes()[0].inControl, std::numeric_limits<float>::infinity());
}

TEST(AnimationCurve, CopyOfACurveMapDeepCopiesEveryState) {
    QVAnimationCurveMap curves;
    curves[3] = std::make_unique<QVAnimationCurve>(curveOf({{0.0f, 2.0f}}));
    curves[-1] = std::make_unique<QVAnimationCurve>(curveOf({{0.0f, 5.0f}}));
    const QVAnimationCurveMap copies = copyCurveMap(curves);
    ASSERT_EQ(copies.size(), 2u);
    // The copies are new objects rather than the originals' pointers, and the negative state is
    // kept.
    EXPECT_NE(copies.at(3).get(), curves.at(3).get());
    EXPECT_EQ(copies.at(3)->evaluate(0.0f), 2.0f);
    EXPECT_EQ(copies.at(-1)->evaluate(0.0f), 5.0f);
}

namespace {

// An "animations" element: {"state": state, "animation": {"points": [...]}} with one key of the value.
msgpack::object stateEntry(RecordBuilder& builder, std::optional<int> state, std::optional<float> value) {
    msgpack::zone& zone = builder.zone();
    QVMessagePackMap entry(zone);
    if (state) entry.setInt("state", *state);
    if (value) {
        QVAnimationCurve curve;
        curve.addKey(*value, 0.0f, true);
        QVMessagePackMap curveMap(zone);
        curve.pack(curveMap);
        entry.setMap("animation", curveMap);
    }
    return entry.toObject(zone);
}

}  // namespace

TEST(AnimationCurveRecord, PackWritesPointsThenPresetAndReadsBack) {
    installAttributeKeys();
    QVAnimationCurve curve = curveOf({{0.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 0.0f}});
    curve.setPreset(-3);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    curve.pack(written);
    EXPECT_EQ(keyNames(written), (std::vector<std::string>{"points", "preset"}));

    msgpack::object_handle keep;
    QVAnimationCurve read;
    // The curve goes through real packed bytes, and the key times, values and both controls must
    // come back equal.
    read.unpack(throughBuffer(written, keep));
    EXPECT_EQ(read.preset(), -3);
    ASSERT_EQ(read.keyframes().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.keyframes()[i].time, curve.keyframes()[i].time);
        EXPECT_EQ(read.keyframes()[i].value, curve.keyframes()[i].value);
        EXPECT_EQ(read.keyframes()[i].inControl, curve.keyframes()[i].inControl);
        EXPECT_EQ(read.keyframes()[i].outControl, curve.keyframes()[i].outControl);
    }
}

TEST(AnimationCurveRecord, EmptyCurveWritesAnEmptyPointsArray) {
    installAttributeKeys();
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    // Even with no keys, "points" is written, as an empty array.
    QVAnimationCurve().pack(written);
    ASSERT_NE(written.find("points"), nullptr);
    EXPECT_EQ(written.find("points")->via.array.size, 0u);
}

TEST(AnimationCurveRecord, MalformedPresetKeepsThePointsAlreadyRead) {
    installAttributeKeys();
    RecordBuilder record;
    // 1.5 is not an integer preset, so reading throws only after "points" has been taken in.
    record.withObject("points", curveOf({{0.0f, 1.0f}}).pointsObject(record.zone())).with("preset", 1.5);
    QVAnimationCurve curve;
    EXPECT_THROW(curve.unpack(record.read()), msgpack::type_error);
    EXPECT_EQ(curve.keyframes().size(), 1u);
    EXPECT_EQ(curve.preset(), QVAnimationCurve::kDefaultPreset);
}

TEST(AnimationCurveRecord, CurveMapsMergeByStateAndSkipElementsWithoutOne) {
    installAttributeKeys();
    RecordBuilder builder;
    // State 1 appears twice, one element has no state, state -1 has a value and state 2 has no
    // animation.
    std::vector<msgpack::object> elements{
        stateEntry(builder, 1, 10.0f),         stateEntry(builder, std::nullopt, 20.0f),
        stateEntry(builder, -1, 30.0f),        stateEntry(builder, 2, std::nullopt),
        stateEntry(builder, 1, 40.0f),
    };
    QVAnimationCurveMap curves;
    curves[5] = std::make_unique<QVAnimationCurve>(curveOf({{0.0f, 50.0f}}));
    readCurveMap(msgpack::object(elements, builder.zone()), curves);

    // The element without a state and the one with state -1 add nothing; state 1 takes the later
    // value 40 over 10, state 2 gets an empty curve, and the curve already under state 5 survives
    // the read.
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves.at(1)->evaluate(0.0f), 40.0f);
    EXPECT_TRUE(curves.at(2)->keyframes().empty());
    EXPECT_EQ(curves.at(5)->evaluate(0.0f), 50.0f);
}

TEST(AnimationCurveRecord, CurveMapsOfTheWrongFormRaiseTheTypeError) {
    installAttributeKeys();
    RecordBuilder builder;
    QVAnimationCurveMap curves;
    // A value that is not an array throws before anything is added, so curves stays empty here.
    EXPECT_THROW(readCurveMap(msgpack::object(3), curves), msgpack::type_error);
    std::vector<msgpack::object> elements{stateEntry(builder, 1, 1.0f), msgpack::object(7)};
    EXPECT_THROW(readCurveMap(msgpack::object(elements, builder.zone()), curves), msgpack::type_error);
    EXPECT_EQ(curves.size(), 1u);  // the element before the bad one is kept
}

TEST(AnimationCurveRecord, CurveMapsRoundTripInStateOrder) {
    installAttributeKeys();
    QVAnimationCurveMap curves;
    curves[4] = std::make_unique<QVAnimationCurve>(curveOf({{0.0f, 4.0f}}));
    curves[-2] = std::make_unique<QVAnimationCurve>(curveOf({{0.0f, -2.0f}, {1.0f, 3.0f}}));
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    written.setObject("animations", writeCurveMap(curves, written));

    msgpack::object_handle keep;
    const QVMessagePackMap read = throughBuffer(written, keep);
    const msgpack::object* animations = read.find("animations");
    ASSERT_NE(animations, nullptr);
    QVMessagePackMap first;
    first.addEntries(animations->via.array.ptr[0]);
    std::int32_t state = 0;
    first.getInt("state", state);
    // Elements are written in ascending state order, so -2 comes before 4.
    EXPECT_EQ(state, -2);

    QVAnimationCurveMap back;
    readCurveMap(*animations, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.at(4)->evaluate(0.0f), 4.0f);
    // With keys (0, −2) and (1, 3) and flat ends, at t 0.5 the Bezier gives −0.25 − 0.75 + 1.125 +
    // 0.375 = 0.5.
    EXPECT_FLOAT_EQ(back.at(-2)->evaluate(0.5f), 0.5f);
}
