/*
 * Checks the input controls that steer the characters registered with the input controller: the
 * on-screen joystick, the accelerometer and the swipe area. A test character records every
 * direction and lean it receives, so each test reads back what a control sent. Controls are built
 * from registered models whose position, scale, style, sensitivity and rotation set their area and
 * output. Touches are built at window points with y up. Teardown resets the swipe clock and
 * destroys the shared accelerometer and input controller, so each test starts from fresh
 * singletons.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "components/QVComponent.h"
#include "engine/base/Touch.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "objects/QVPObjectAccelerometer.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectButtonJoystick.h"
#include "objects/QVPObjectSwipeControl.h"
#include "screens/QVPInputController.h"
#include "screens/ScreenTestSupport.h"

namespace {

// A character that keeps the directions it is given.
class SteeredCharacter : public QVPObjectAssetCharacter {
public:
    // Builds the recording character on its own "Hero" model, autoreleased like other engine
    // nodes.
    static SteeredCharacter* create() {
        auto* character = new SteeredCharacter(QVModel::makeModel<QVModelObjectAssetCharacter>("Hero"));
        character->autorelease();
        return character;
    }
    // Records each direction instead of moving, so tests can read the sequence a control sent.
    void setDirection(const engine::Vec2& direction) override { directions.push_back(direction); }
    void startLeanLeft() override { leans.push_back("left"); }
    void startLeanRight() override { leans.push_back("right"); }
    std::vector<engine::Vec2> directions;
    std::vector<std::string> leans;

private:
    using QVPObjectAssetCharacter::QVPObjectAssetCharacter;
};

class Controls : public ScreenTest {
protected:
    // The hero is added to the input controller before the controls exist, so controls built later
    // reach it. Directions are cleared after adding, so tests count only what their controls send.
    void SetUp() override {
        ScreenTest::SetUp();
        hero = SteeredCharacter::create();
        QVPInputController::getInstance()->addCharacter(hero);
        hero->directions.clear();
    }
    // The listener is released here because the swipe fixture allocates it with `new`. Clearing
    // the injected clock and destroying both singletons keeps state from crossing into the next
    // test.
    void TearDown() override {
        if (listener) listener->release();
        QVPObjectSwipeControl::setClock(nullptr);
        QVPObjectAccelerometer::destroyShared();
        QVPInputController::destroyInstance();
        ScreenTest::TearDown();
    }

    // Builds a joystick model at (300, 200) with the given control style, sensitivity, rotation in
    // degrees and scale.
    std::shared_ptr<QVModelObjectManipulator> stick(const std::string& style, float sensitivity, float rotation,
                                                    engine::Vec2 scale = {1, 1}) {
        auto model = registered<QVModelObjectManipulator>("Stick");
        model->attributeAs<QVAttributeStringList>("Control Style")->setValue(style, true);
        model->sensitivity()->setValue(sensitivity, true);
        model->rotationAttribute()->setValue(rotation, true);
        model->setPosition({300, 200});
        model->setScale(scale);
        return model;
    }

    // A touch at a point of the window, y up.
    static engine::Touch* touchAt(engine::Vec2 point) {
        auto* touch = new engine::Touch();
        touch->autorelease();
        touch->setTouchInfo(0, point);
        return touch;
    }

    SteeredCharacter* hero = nullptr;
    QVComponent* listener = nullptr;
};

// Compares vectors per component within 1e-4 so float rounding after rotation does not fail the
// check.
void expectNear(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST_F(Controls, OnlyTheExactAbsoluteStyleMakesADragStick) {
    // The style must match exactly: a trailing space, a lowercase spelling or the relative style
    // all leave the stick in relative mode.
    for (const auto& [style, absolute] : std::vector<std::pair<std::string, bool>>{
             {"kControlStyleAbsolute", true}, {"kControlStyleAbsolute ", false}, {"kcontrolstyleabsolute", false},
             {"kControlStyleRelative", false}}) {
        QVPObjectButtonJoystick* joystick = QVPObjectButtonJoystick::create(stick(style, 1, 0));
        EXPECT_EQ(joystick->isAbsolute(), absolute) << "'" << style << "'";
    }
}

TEST_F(Controls, TheStickAreaIsAHundredPointSquareScaledByTheModel) {
    QVPObjectButtonJoystick* joystick = QVPObjectButtonJoystick::create(stick("", 1, 0, {0.5f, 2.0f}));
    EXPECT_EQ(joystick->getPosition(), engine::Vec2(300, 200));
    // With scale (0.5, 2) the 100-point square becomes 50 wide and 200 tall around (300, 200).
    // That covers x 275 to 325 and y 100 to 300, so 324 and 299 are inside while 326 and 301 are
    // outside.
    const std::pair<engine::Vec2, bool> cases[] = {
        {{300, 200}, true}, {{324, 200}, true}, {{276, 299}, true}, {{326, 200}, false}, {{300, 301}, false}};
    for (const auto& [at, inside] : cases)
        EXPECT_EQ(joystick->touchBegan(touchAt(at), nullptr), inside) << at.x << ", " << at.y;
}

TEST_F(Controls, TheStickMovesTheCharactersByTheDragTurnedByItsRotation) {
    struct Case {
        const char* style;
        float rotation;
        engine::Vec2 expected;
    };
    // 50 right and 20 down in the window, sensitivity 2.
    const Case cases[] = {
        {"kControlStyleRelative", 0.0f, {1.0f, -0.4f}},
        {"kControlStyleRelative", 90.0f, {0.4f, 1.0f}},
    };
    for (const Case& c : cases) {
        hero->directions.clear();
        QVPObjectButtonJoystick* joystick = QVPObjectButtonJoystick::create(stick(c.style, 2, c.rotation));
        engine::Touch* touch = touchAt({300, 200});
        ASSERT_TRUE(joystick->touchBegan(touch, nullptr));
        touch->moveTo({350, 180});
        joystick->touchMoved(touch, nullptr);
        // Only one direction arrives per move, so a second entry would show a duplicate send.
        ASSERT_EQ(hero->directions.size(), 1u);
        expectNear(hero->directions[0], c.expected, c.style + std::to_string(c.rotation));
        joystick->touchEnded(touch, nullptr);
        EXPECT_EQ(hero->directions.back(), engine::Vec2::ZERO) << "a release sends no direction";
    }
}

TEST_F(Controls, DragModeGivesEachMovementToTheJoystickInputAndReleasesToZero) {
    QVPObjectButtonJoystick* joystick = QVPObjectButtonJoystick::create(stick("kControlStyleAbsolute", 2, 0));
    engine::Touch* touch = touchAt({300, 200});
    ASSERT_TRUE(joystick->touchBegan(touch, nullptr));
    touch->moveTo({310, 195});
    joystick->touchMoved(touch, nullptr);
    // In drag mode, the (10, −5) movement times sensitivity 2, divided by 10, gives the control
    // input (2, −1).
    expectNear(hero->controlInput(), {2.0f, -1.0f}, "drag");
    joystick->touchEnded(touch, nullptr);
    EXPECT_EQ(hero->directions.back(), engine::Vec2::ZERO);
}

// The accelerometer does nothing until it has a model; its control type and axes then decide
// between moving and leaning.
TEST_F(Controls, TheAccelerometerMovesLeansOrDoesNothingByItsModel) {
    auto model = registered<QVModelObjectAccelerometer>("Tilt");
    model->sensitivity()->setValue(2.0f, true);
    QVPObjectAccelerometer* accelerometer = QVPObjectAccelerometer::getInstance();
    engine::Acceleration sample;
    sample.x = 0.3;
    sample.y = 0.5;
    accelerometer->onAcceleration(sample);
    EXPECT_TRUE(hero->directions.empty()) << "no model, no effect";
    accelerometer->setModel(model);
    model->attributeAs<QVAttributeStringList>("Control Type")->setValue("kControlTypeMove", true);
    model->attributeAs<QVAttributeStringList>("Active Axes")->setValue("kActiveAxeY", true);
    accelerometer->onAcceleration(sample);
    ASSERT_EQ(hero->directions.size(), 1u);
    // With only the y axis active, x is dropped and y is 0.5 × 2 = 1.
    expectNear(hero->directions[0], {0.0f, 1.0f}, "the y axis only");
    model->attributeAs<QVAttributeStringList>("Control Type")->setValue("kControlTypeLean", true);
    accelerometer->onAcceleration(sample);
    // Leaning uses the x sample times the sensitivity, 0.3 × 2 = 0.6, and a positive x leans
    // right.
    EXPECT_FLOAT_EQ(hero->leanFactor(), 0.6f);
    EXPECT_EQ(hero->leans, (std::vector<std::string>{"right"}));
    // After switching the game to portrait, a sample of −0.8 that would lean left adds no lean.
    QVModelGeneralSettings::shared()
        ->attributeAs<QVModelGeneralSettings::QVAttributeOrientation>("Orientation")
        ->setValue(QVModelGeneralSettings::Portrait, true);
    sample.x = -0.8;
    accelerometer->onAcceleration(sample);
    EXPECT_EQ(hero->leans.size(), 1u) << "a portrait game does not lean";
}

// Sends the sample through the engine's event dispatcher rather than calling the handler, so the
// accelerometer must already be listening for acceleration events.
TEST_F(Controls, TheAccelerometerHearsTheEnginesAccelerationEvents) {
    auto model = registered<QVModelObjectAccelerometer>("Tilt");
    model->sensitivity()->setValue(1.0f, true);
    model->attributeAs<QVAttributeStringList>("Control Type")->setValue("kControlTypeMove", true);
    QVPObjectAccelerometer::getInstance()->setModel(model);
    engine::Acceleration sample;
    sample.x = 0.25;
    engine::EventAcceleration event(sample);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    ASSERT_EQ(hero->directions.size(), 1u);
    // Sensitivity 1 passes the 0.25 x sample through unchanged.
    expectNear(hero->directions[0], {0.25f, 0.0f}, "dispatched");
}

namespace {

// Swipe fixture that replaces the control's clock with the test's own time and records every
// action the input controller dispatches.
class Swipes : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        // The clock returns `now`, which tests advance by hand to stay inside or outside the
        // gesture time.
        QVPObjectSwipeControl::setClock([this] { return now; });
        listener = new QVComponent();
        // Actions 13 to 16 are the ones the cases expect for left, right, up and down swipes.
        for (int action : {13, 14, 15, 16})
            QVPInputController::getInstance()->addKeyListener(
                action, listener, [this, action](engine::Node*) { heard.push_back(action); }, 0);
    }

    // Builds a swipe area at the given window position and scale; the control is created with
    // `new` and autoreleased.
    QVPObjectSwipeControl* control(engine::Vec2 position, engine::Vec2 scale = {1, 1}) {
        auto model = registered<QVModelObjectSwipeControl>("Swipe");
        model->setPosition(position);
        model->setScale(scale);
        auto* swipe = new QVPObjectSwipeControl(model);
        swipe->autorelease();
        return swipe;
    }

    std::chrono::steady_clock::time_point now{};
    std::vector<int> heard;
};

}  // namespace

TEST_F(Swipes, EachDirectionSendsItsActionOncePerGesture) {
    struct Case {
        engine::Vec2 move;  // in the window, y up
        int action;
    };
    // 31 points in a direction triggers its action and 30 does not. The diagonal (40, −40) counts
    // as a right swipe.
    const Case cases[] = {{{31, 0}, 14}, {{-31, 0}, 13}, {{0, 31}, 15}, {{0, -31}, 16}, {{40, -40}, 14}, {{30, 0}, 0}};
    for (const Case& c : cases) {
        heard.clear();
        QVPObjectSwipeControl* swipe = control({300, 200});
        engine::Touch* touch = touchAt({300, 200});
        ASSERT_TRUE(swipe->touchBegan(touch, nullptr));
        // 200 ms keeps the gesture within the half second the next test shows to be too late.
        now += std::chrono::milliseconds(200);
        touch->moveTo(engine::Vec2(300, 200) + c.move);
        swipe->touchMoved(touch, nullptr);
        // A swept gesture is over: moving on sends nothing more.
        if (c.action) {
            // Moving on to three times the distance must not send the action again.
            touch->moveTo(engine::Vec2(300, 200) + c.move * 3.0f);
            swipe->touchMoved(touch, nullptr);
        }
        EXPECT_EQ(heard, c.action ? std::vector<int>{c.action} : std::vector<int>{}) << c.move.x << ", " << c.move.y;
        swipe->touchEnded(touch, nullptr);
    }
}

TEST_F(Swipes, AGestureEndsUnsweptAfterHalfASecond) {
    QVPObjectSwipeControl* swipe = control({300, 200});
    engine::Touch* touch = touchAt({300, 200});
    ASSERT_TRUE(swipe->touchBegan(touch, nullptr));
    // 600 ms passes the half-second limit, so even a 40-point move sends nothing and the gesture
    // stops.
    now += std::chrono::milliseconds(600);
    touch->moveTo({340, 200});
    swipe->touchMoved(touch, nullptr);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(swipe->isSwiping());
}

TEST_F(Swipes, TheAreaFollowsTheModelScaleAndAGestureMayLeaveIt) {
    // Scale (2, 1) makes the area 200 wide and 100 tall around (300, 200), covering x 200 to 400
    // and y 150 to 250. So x 399 is inside and y 251 is outside.
    QVPObjectSwipeControl* swipe = control({300, 200}, {2, 1});
    EXPECT_TRUE(swipe->touchBegan(touchAt({399, 200}), nullptr));
    EXPECT_FALSE(swipe->touchBegan(touchAt({300, 251}), nullptr));
    engine::Touch* touch = touchAt({390, 200});
    ASSERT_TRUE(swipe->touchBegan(touch, nullptr));
    // The move ends at x 500, outside the area, and still counts as a right swipe.
    touch->moveTo({500, 200});
    swipe->touchMoved(touch, nullptr);
    EXPECT_EQ(heard, std::vector<int>{14});
}

TEST_F(Swipes, AGestureFromTheWindowsTopLeftCornerStillSwipes) {
    const float top = engine::Director::getInstance()->getWinSize().height;
    // Places the area and the touch at the window's top-left corner, where y equals the window
    // height.
    QVPObjectSwipeControl* swipe = control({0, top});
    engine::Touch* touch = touchAt({0, top});
    ASSERT_TRUE(swipe->touchBegan(touch, nullptr));
    touch->moveTo({40, top});
    swipe->touchMoved(touch, nullptr);
    EXPECT_EQ(heard, std::vector<int>{14});
}
