/*
 * Drives the input handler singleton through the engine's event dispatcher and reads its public
 * state: mouse and touch positions in design points measured down from the window's top edge, one
 * shared touch record, and the set of held mouse buttons. TearDown destroys the instance after
 * every test, so each test starts from a fresh handler. The last test checks that destroying it
 * also takes both of its listeners off the dispatcher.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/EventDispatcher.h"
#include "engine/renderer/RenderTestWindow.h"
#include "screens/QVInputHandler.h"

namespace {

// Builds a mouse-motion event at window pixel x, y, with every other field zeroed, for the handler
// to convert into design points.
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

class InputHandler : public ::testing::Test {
protected:
    // GTEST_SKIP here skips the test body. The window's size equals the design size, so a touch at
    // design y = 600 reads as 640 - 600 = 40 from the top.
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no window";
        window.run(engine::Scene::create());
    }
    // The next getInstance then builds a handler with no touch or buttons left over from this
    // test.
    void TearDown() override { QVInputHandler::destroyInstance(); }

    RenderTestWindow window{1136, 640, 1136, 640};
};

// A 640 x 480 window over the 1136 x 640 design size.
struct PolicyCase {
    engine::ResolutionPolicy policy;
    // With FIXED_WIDTH the 640 pixels of width span 1136 points, which is 1.775 points a pixel, so
    // the 480 pixel rows span 480 × 1.775 = 852 points; EXACT_FIT stretches them to 640.
    float winHeight;  // in design points: a fixed width lengthens the height
};

class InputHandlerPolicy : public ::testing::TestWithParam<PolicyCase> {
protected:
    void TearDown() override { QVInputHandler::destroyInstance(); }
};

}  // namespace

TEST_P(InputHandlerPolicy, PositionsAreMeasuredDownFromTheWindowsTopEdge) {
    const PolicyCase& c = GetParam();
    RenderTestWindow window(640, 480, 1136, 640, c.policy);
    if (!window.ok()) GTEST_SKIP() << "no window";
    window.run(engine::Scene::create());
    ASSERT_FLOAT_EQ(engine::Director::getInstance()->getWinSize().height, c.winHeight);
    QVInputHandler* handler = QVInputHandler::getInstance();

    dispatcher()->handleSDLEvent(motion(0, 0));
    EXPECT_NEAR(handler->mousePosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(handler->mousePosition.y, 0.0f, 0.01f) << "the top-left corner";
    dispatcher()->handleSDLEvent(motion(0, 480));
    EXPECT_NEAR(handler->mousePosition.y, c.winHeight, 0.01f) << "the bottom-left corner";

    // Touches arrive in design points measured up from the bottom, so a touch 40 points above the
    // bottom edge is stored as 40 points down from the top.
    dispatcher()->touchBegan(0, {100.0f, c.winHeight - 40.0f});
    EXPECT_EQ(handler->touchStart, engine::Vec2(100.0f, 40.0f));
}

INSTANTIATE_TEST_SUITE_P(Policies, InputHandlerPolicy,
                         ::testing::Values(PolicyCase{engine::ResolutionPolicy::EXACT_FIT, 640.0f},
                                           PolicyCase{engine::ResolutionPolicy::FIXED_WIDTH, 852.0f}));

TEST_F(InputHandler, EachTouchRestartsTheStateAndTheFirstToEndClearsIt) {
    QVInputHandler* handler = QVInputHandler::getInstance();
    dispatcher()->touchBegan(0, {100, 600});
    dispatcher()->touchMoved(0, {120, 590});
    EXPECT_TRUE(handler->touchActive);
    EXPECT_EQ(handler->touchStart, engine::Vec2(100, 40));
    EXPECT_EQ(handler->touchCurrent, engine::Vec2(120, 50));

    // The handler keeps one touch record, not one per id. Touch 1 at (500, 140) replaces touch 0's
    // start and current points with (500, 640 - 140).
    dispatcher()->touchBegan(1, {500, 140});
    EXPECT_EQ(handler->touchStart, engine::Vec2(500, 500)) << "a second touch overwrites the first";
    EXPECT_EQ(handler->touchCurrent, engine::Vec2(500, 500));

    dispatcher()->touchEnded(1, {500, 140});
    EXPECT_FALSE(handler->touchActive) << "although touch 0 is still down";
    EXPECT_EQ(handler->touchStart, engine::Vec2::ZERO);
    EXPECT_EQ(handler->touchCurrent, engine::Vec2::ZERO);

    dispatcher()->touchBegan(2, {10, 10});
    dispatcher()->touchCancelled(2, {10, 10});
    EXPECT_TRUE(handler->touchActive) << "a cancelled touch reaches no handler";
}

TEST_F(InputHandler, HeldMouseButtonsAreASet) {
    QVInputHandler* handler = QVInputHandler::getInstance();
    struct Step {
        bool down;
        int button;
        std::set<int> held;
    };
    // Each step is one press or release, followed by the set expected after it. A second press of
    // button 1 adds nothing, and releasing button 2, which was never pressed, removes nothing.
    const Step steps[] = {
        {true, 1, {1}}, {true, 1, {1}}, {true, 0, {0, 1}}, {false, 2, {0, 1}}, {false, 1, {0}}, {false, 0, {}},
    };
    for (const Step& step : steps) {
        if (step.down) dispatcher()->mouseDown(step.button, {10, 10});
        else dispatcher()->mouseUp(step.button, {10, 10});
        EXPECT_EQ(handler->pressedButtons, step.held) << (step.down ? "down " : "up ") << step.button;
    }
}

// A click that comes without a move before it is read where it is, not where the pointer last moved.
TEST_F(InputHandler, APressOrReleaseMovesThePointerToItsPlace) {
    // The pointer is first moved to the top-left corner, so each press and release must set the
    // position itself: (300, 600) reads as (300, 40) and (310, 590) as (310, 50).
    QVInputHandler* handler = QVInputHandler::getInstance();
    dispatcher()->handleSDLEvent(motion(0, 0));
    dispatcher()->mouseDown(engine::EventMouse::BUTTON_RIGHT, {300, 600});
    EXPECT_EQ(handler->mousePosition, engine::Vec2(300, 40));
    dispatcher()->mouseUp(engine::EventMouse::BUTTON_RIGHT, {310, 590});
    EXPECT_EQ(handler->mousePosition, engine::Vec2(310, 50));
}

// getInstance adds two listeners and destroyInstance removes both. The fresh instance must then
// start with no touch and no buttons, whatever events were sent while no handler existed.
TEST_F(InputHandler, NoEventReachesAHandlerAfterItIsDestroyed) {
    const size_t before = dispatcher()->getListenerCount();
    QVInputHandler::getInstance();
    EXPECT_EQ(dispatcher()->getListenerCount(), before + 2);
    QVInputHandler::destroyInstance();
    EXPECT_EQ(dispatcher()->getListenerCount(), before);
    // The old handler's memory is gone; the sanitizers catch any event reaching it.
    dispatcher()->touchBegan(0, {10, 10});
    dispatcher()->mouseDown(1, {10, 10});
    dispatcher()->handleSDLEvent(motion(5, 5));
    dispatcher()->touchEnded(0, {10, 10});

    QVInputHandler* fresh = QVInputHandler::getInstance();
    EXPECT_FALSE(fresh->touchActive);
    EXPECT_TRUE(fresh->pressedButtons.empty());
    dispatcher()->mouseDown(2, {10, 10});
    EXPECT_EQ(fresh->pressedButtons, std::set<int>{2});
}
