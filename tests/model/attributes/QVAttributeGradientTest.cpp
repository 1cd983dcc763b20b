/*
 * Tests the gradient attribute's stops. colourAt gives a stop's colour only at an exact position
 * and opaque black elsewhere. Pack writes no gradients key without stops. Records round trip and
 * merge into the existing stops, and malformed lists raise type_error. Stop setters notify the
 * owner unless quiet. The fixture installs the key table with Color added, owns a test model with
 * one gradient on it, and recordOf turns stop descriptions into a decoded gradients record through
 * its RecordBuilder.
 */
#include "model/attributes/QVAttributeGradient.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "model/attributes/AttributeTestSupport.h"

namespace {

class Gradient : public ::testing::Test {
protected:
    // Color is added to the key table because it is the gradient's own name, which appears in the
    // events checked below.
    void SetUp() override { installAttributeKeys({"Color"}); }

    // A "gradients" record from stop maps with optional "pos" and "color".
    QVMessagePackMap recordOf(std::vector<std::pair<std::optional<double>, std::optional<std::vector<double>>>> stops) {
        std::vector<msgpack::object> list;
        for (const auto& [pos, color] : stops) {
            // Stop maps live in the builder's zone, so the objects they hold stay valid until
            // read() passes them through a buffer.
            QVMessagePackMap stop(record.zone());
            if (pos) stop.setObject("pos", msgpack::object(*pos));
            if (color) stop.setObject("color", msgpack::object(*color, record.zone()));
            list.push_back(stop.toObject(record.zone()));
        }
        record.withObject("gradients", msgpack::object(list, record.zone()));
        return record.read();
    }

    std::shared_ptr<TestModel> model = TestModel::make();
    // Constructed with the fixture's model as owner.
    QVAttributeGradient* gradient = new QVAttributeGradient("Color", model.get());
    RecordBuilder record;
};

}  // namespace

TEST_F(Gradient, ColourAtGivesExactStopsOnlyAndOpaqueBlackElsewhere) {
    gradient->setStop(0.0f, engine::Color4F(1, 1, 1, 1));
    gradient->setStop(1.0f, engine::Color4F(0, 0, 0, 1));
    struct Case { float position; engine::Color4F colour; };
    // Both 0 and -0 hit the first stop, since -0 compares equal to 0. 0.5 lies between the stops
    // yet gives opaque black, the same as the stop at 1, so nothing is interpolated.
    const Case cases[] = {
        {0.0f, {1, 1, 1, 1}}, {-0.0f, {1, 1, 1, 1}}, {1.0f, {0, 0, 0, 1}}, {0.5f, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(gradient->colourAt(c.position), c.colour) << c.position;
    // A stop at -0 replaces the one at 0 instead of adding one, so the size stays 2.
    gradient->setStop(-0.0f, engine::Color4F(0.5f, 0, 0, 1));
    EXPECT_EQ(gradient->stops().size(), 2u);
    EXPECT_EQ(gradient->colourAt(0.0f), engine::Color4F(0.5f, 0, 0, 1));
}

TEST_F(Gradient, AGradientWithoutStopsWritesNoGradients) {
    // Only the override keys remain when there are no stops.
    EXPECT_EQ(packedKeys(*gradient), (std::vector<std::string>{"overridden", "silentOverride"}));
    EXPECT_TRUE(gradient->stops().empty());
}

TEST_F(Gradient, StopsRoundTripThroughARecord) {
    gradient->setStop(0.0f, engine::Color4F(1, 0.5f, 0.25f, 1));
    gradient->setStop(0.75f, engine::Color4F(0, 0, 1, 0.5f));
    auto* read = new QVAttributeGradient("Read", model.get());
    copyThroughRecord(*gradient, *read);
    EXPECT_EQ(read->stops().size(), 2u);
    EXPECT_EQ(read->colourAt(0.0f), engine::Color4F(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(read->colourAt(0.75f), engine::Color4F(0, 0, 1, 0.5f));
}

TEST_F(Gradient, RecordsSetTheStopsTheyNameAndKeepTheOthers) {
    gradient->setStop(0.0f, engine::Color4F(1, 1, 1, 1), true);
    gradient->setStop(1.0f, engine::Color4F(0, 0, 0, 1), true);
    // The record adds a new stop at 0.5, puts a stop without pos at 0 where it replaces white with
    // green, and creates a stop at 0.25 without color as transparent black. With the kept stop at
    // 1, that makes 4.
    gradient->unpack(recordOf({{0.5, std::vector<double>{1, 0, 0, 1}}, {std::nullopt, std::vector<double>{0, 1, 0, 1}},
                               {0.25, std::nullopt}}));
    EXPECT_EQ(gradient->stops().size(), 4u);
    EXPECT_EQ(gradient->colourAt(0.0f), engine::Color4F(0, 1, 0, 1)) << "a stop without pos is at 0";
    EXPECT_EQ(gradient->colourAt(0.25f), engine::Color4F(0, 0, 0, 0)) << "a new stop without color";
    EXPECT_EQ(gradient->colourAt(1.0f), engine::Color4F(0, 0, 0, 1));
}

TEST_F(Gradient, AnEmptyListChangesNothing) {
    gradient->setStop(1.0f, engine::Color4F(0, 0, 0, 1), true);
    // The empty list leaves the stop at 1 in place.
    gradient->unpack(recordOf({}));
    EXPECT_EQ(gradient->stops().size(), 1u);
}

TEST_F(Gradient, MalformedStopsRaiseTheTypeError) {
    // A colour of three numbers instead of four is rejected.
    EXPECT_THROW(gradient->unpack(recordOf({{0.5, std::vector<double>{1, 0, 0}}})), msgpack::type_error);
    RecordBuilder notArray;
    // A number where the list of stops belongs.
    notArray.with("gradients", 3);
    EXPECT_THROW(gradient->unpack(notArray.read()), msgpack::type_error);
    RecordBuilder badKey;
    // A stop whose key is a string, not an integer key id.
    std::map<std::string, int> stringKeys{{"pos", 1}};
    badKey.withObject("gradients", msgpack::object(std::vector<msgpack::object>{msgpack::object(stringKeys, badKey.zone())},
                                                   badKey.zone()));
    EXPECT_THROW(gradient->unpack(badKey.read()), msgpack::type_error);
}

TEST_F(Gradient, ANaNPositionIsOneStop) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN never equals itself, yet both calls land on one stop: the second replaces the first, and
    // colourAt finds it by NaN.
    gradient->setStop(nan, engine::Color4F(1, 0, 0, 1), true);
    gradient->setStop(nan, engine::Color4F(0, 1, 0, 1), true);
    EXPECT_EQ(gradient->stops().size(), 1u);
    EXPECT_EQ(gradient->colourAt(nan), engine::Color4F(0, 1, 0, 1));
}

TEST_F(Gradient, SettingStopsTellsTheOwnerEvenWithoutAChange) {
    RecordingConsumer consumer;
    model->addConsumer(&consumer);
    // Two calls that are not quiet give two events, though the second changes nothing; the quiet
    // third adds none.
    gradient->setStop(0.0f, engine::Color4F(1, 1, 1, 1));
    gradient->setStop(0.0f, engine::Color4F(1, 1, 1, 1));
    gradient->setStop(0.0f, engine::Color4F(1, 1, 1, 1), true);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Color 0", "attribute Color 0"}));

    auto* other = new QVAttributeGradient("Other", model.get());
    other->setStop(0.5f, engine::Color4F(0, 0, 0, 0), true);
    // The old stop at 0 is gone, and only the other gradient's stop at 0.5 remains.
    gradient->setStops(*other, true);
    EXPECT_EQ(gradient->stops().size(), 1u);
    EXPECT_EQ(gradient->colourAt(0.5f), engine::Color4F(0, 0, 0, 0));
    model->removeConsumer(&consumer);
}

TEST_F(Gradient, CopiesTakeTheStopsAndTheFlag) {
    gradient->setStop(1.0f, engine::Color4F(0, 0, 0, 1), true);
    gradient->setFlag(true);
    // The clone carries both the flag and the single stop.
    auto* copy = static_cast<QVAttributeGradient*>(gradient->cloneNamed("Copy"));
    EXPECT_STREQ(copy->className(), "QVAttributeGradient");
    EXPECT_TRUE(copy->flag());
    EXPECT_EQ(copy->stops().size(), 1u);
}
