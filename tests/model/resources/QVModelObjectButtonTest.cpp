/*
 * Tests QVModelObjectButton. They cover its defaults, attribute order, its single output port, the
 * interval rule deciding when the button is available, blocking, touch emulation per state,
 * copying, and the port following the name read from a record. The interval tests always reset the
 * counter and then make requests, each decrementing the counter before availability is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/QVAnimationCurve.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/RecordRoundTrip.h"
#include "support/LogCapture.h"

namespace {

// create returns a base model pointer, so it is cast down to the button type.
std::shared_ptr<QVModelObjectButton> newButton() {
    return std::static_pointer_cast<QVModelObjectButton>(QVModelObjectButton::create());
}

// Sets both attributes that drive the interval rule together.
void setInterval(QVModelObjectButton& button, float interval, bool hide) {
    button.attributeAs<QVAttributeFloat>("Interval")->setValue(interval);
    button.attributeAs<QVAttributeBool>("Hide For Interval")->setValue(hide);
}

// Availability of the next requests after the reset, as the button factory asks.
std::vector<bool> requests(QVModelObjectButton& button, int count) {
    // Every sequence starts from a reset, so entry 0 is the first request after it.
    button.resetIntervalCounter();
    std::vector<bool> available;
    for (int i = 0; i < count; ++i) {
        button.decreaseIntervalCounter();
        available.push_back(button.isAvailable());
    }
    return available;
}

}  // namespace

// The defaults include touch blocking on, no keyboard key, an empty action and no emulated touch
// for state 0.
TEST(ModelObjectButton, ANewButtonIsAvailableAndBlocksTouch) {
    auto button = newButton();
    EXPECT_EQ(button->name(), "Navigation Button");
    EXPECT_TRUE(button->isAvailable());
    EXPECT_TRUE(button->getBlockTouch());
    EXPECT_EQ(button->getKeyboardKey(), 0);
    EXPECT_FALSE(button->isTouchEmulatedAt(0.0f, 0));
    EXPECT_FALSE(button->getImageSelected());
    EXPECT_FALSE(button->getClickSound());
    EXPECT_EQ(button->getAction(), "");
}

// "Image Selected" must follow "Image" when the button has one. The last eleven attributes come in
// the fixed order listed, all after "Image Selected", and "Keyboard Key" uses the key attribute
// class.
TEST(ModelObjectButton, AttributesComeInRecordOrder) {
    auto button = newButton();
    const int selected = button->indexOfAttribute(button->attribute("Image Selected"));
    if (button->hasAttribute("Image")) {
        EXPECT_EQ(selected, button->indexOfAttribute(button->attribute("Image")) + 1);
    }
    const char* tail[] = {"Action", "Interval", "Hide For Interval", "Back To", "Back To World", "Click Sound",
                          "Release Sound", "Block Touch", "Keyboard Key", "Touch Emulation", "Navigation Button"};
    // The tail is matched from the end of the list, so attributes before it may vary in number.
    const std::size_t first = button->attributeCount() - std::size(tail);
    for (std::size_t i = 0; i < std::size(tail); ++i) EXPECT_EQ(button->attributeAt(first + i)->name(), tail[i]);
    EXPECT_LT(selected, static_cast<int>(first));
    EXPECT_STREQ(button->attribute("Keyboard Key")->className(), "QVAttributeKey");
}

// The port takes the button's default name and accepts only one connection.
TEST(ModelObjectButton, ThePortIsASingleOutputNamedAfterTheButton) {
    auto button = newButton();
    QVBaseAttribute* port = button->getPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->name(), "Navigation Button");
    EXPECT_EQ(port->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_FALSE(port->multipleConnections());
}

// Each row gives the availability of five requests. With interval 3 and no hiding, requests 1 to 3
// are available and 4 to 5 are not. Hiding inverts that window: requests 1 to 3 are unavailable
// and 4 to 5 available. Fractional intervals count by their whole part: 2.9 gives two available
// requests, 1.0 gives one, and 0.7 behaves like no interval with or without hiding.
TEST(ModelObjectButton, IntervalRule) {
    const struct {
        float interval;
        bool hide;
        std::vector<bool> available;
    } cases[] = {
        {3.0f, false, {true, true, true, false, false}},
        {3.0f, true, {false, false, false, true, true}},
        {2.9f, false, {true, true, false, false, false}},
        {0.7f, false, {true, true, true, true, true}},
        {0.7f, true, {true, true, true, true, true}},
        {0.0f, true, {true, true, true, true, true}},
        {1.0f, false, {true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        auto button = newButton();
        setInterval(*button, c.interval, c.hide);
        EXPECT_EQ(requests(*button, 5), c.available) << c.interval << (c.hide ? " hide" : "");
    }
}

// -4 reads back as 0, and the button then stays available on every request.
TEST(ModelObjectButton, ANegativeIntervalIsClampedToNone) {
    auto button = newButton();
    setInterval(*button, -4.0f, false);
    EXPECT_FLOAT_EQ(button->getInterval(), 0.0f);
    EXPECT_EQ(requests(*button, 3), (std::vector<bool>{true, true, true}));
}

// A block lasts until the next decrement or a reset, whichever comes first.
TEST(ModelObjectButton, ABlockLastsUntilTheNextRequestOrReset) {
    auto button = newButton();
    button->block();
    EXPECT_FALSE(button->isAvailable());
    button->decreaseIntervalCounter();
    EXPECT_TRUE(button->isAvailable());
    button->block();
    button->resetIntervalCounter();
    EXPECT_TRUE(button->isAvailable());
}

// A value of 0.5 counts as emulated touch and 0.4 does not. Once a curve is set, state 1 becomes
// emulated while state 2 stays unemulated.
TEST(ModelObjectButton, TouchEmulationAddsTheStatesCurve) {
    auto button = newButton();
    auto* emulation = button->attributeAs<QVAttributeFloat>("Touch Emulation");
    emulation->setValue(0.5f);
    EXPECT_TRUE(button->isTouchEmulatedAt(0.0f, 0));
    emulation->setValue(0.4f);
    EXPECT_FALSE(button->isTouchEmulatedAt(0.0f, 1));
    auto curve = std::make_unique<QVAnimationCurve>();
    curve->addKey(0.2f, 0.0f, false);
    // release() leaves the unique_ptr empty so the raw curve is not deleted here.
    emulation->setAnimationCurves({curve.release()}, 1);
    EXPECT_TRUE(button->isTouchEmulatedAt(0.0f, 1));
    EXPECT_FALSE(button->isTouchEmulatedAt(0.0f, 2));
}

// Out-of-range values are clamped to the nearest end of the range -1 to 1.
TEST(ModelObjectButton, TouchEmulationStaysBetweenMinusOneAndOne) {
    auto button = newButton();
    auto* emulation = button->attributeAs<QVAttributeFloat>("Touch Emulation");
    emulation->setValue(2.0f);
    EXPECT_FLOAT_EQ(emulation->value(), 1.0f);
    emulation->setValue(-5.0f);
    EXPECT_FLOAT_EQ(emulation->value(), -1.0f);
}

// The copy keeps the configured values but starts with a zero counter and no block. Its port is
// its own "Navigation Button" attribute.
TEST(ModelObjectButton, ACopyKeepsItsValuesAndStartsItsCounterAnew) {
    auto button = newButton();
    setInterval(*button, 2.0f, true);
    button->resetIntervalCounter();
    button->block();
    auto copy = std::static_pointer_cast<QVModelObjectButton>(button->clone(false, false));
    EXPECT_TRUE(copy->attributeAs<QVAttributeBool>("Hide For Interval")->value());
    EXPECT_FLOAT_EQ(copy->getInterval(), 2.0f);
    EXPECT_EQ(copy->intervalCounter(), 0);
    EXPECT_FALSE(copy->isBlocked());
    EXPECT_EQ(copy->getPort(), copy->attribute("Navigation Button"));
}

// loaded starts with its port named "Play". After the records are read, both the button and its
// port carry "Start", and the key code 65 comes through.
TEST(ModelObjectButton, ThePortTakesTheNameARecordGivesTheButton) {
    QVModelController::shared()->clean();
    auto source = newButton();
    source->setName("Start");
    source->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(65);
    auto loaded = QVModel::makeModel<QVModelObjectButton>("Play");
    ASSERT_EQ(loaded->getPort()->name(), "Play");
    copyThroughRecords(*source, *loaded);
    EXPECT_EQ(loaded->name(), "Start");
    EXPECT_EQ(loaded->getPort()->name(), "Start");
    EXPECT_EQ(loaded->getKeyboardKey(), 65);
}

// A button named like one of its attributes keeps its port's name rather than
// failing the whole load.
TEST(ModelObjectButton, ANameTakenByAnotherAttributeLeavesThePortAlone) {
    QVModelController::shared()->clean();
    auto source = newButton();
    source->setName("Interval");
    auto loaded = newButton();
    // Captures log output so the name clash can be checked as reported even though loading goes
    // on.
    LogCapture log;
    EXPECT_NO_THROW(copyThroughRecords(*source, *loaded));
    EXPECT_EQ(loaded->name(), "Interval");
    EXPECT_EQ(loaded->getPort()->name(), "Navigation Button");
    EXPECT_FALSE(log.lines().empty());
}
