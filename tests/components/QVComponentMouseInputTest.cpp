/*
 * Drives the mouse input components through the director's event dispatcher into a signal graph
 * and compares the signals that graph records. Each test needs a real render window of 320 by
 * kWindowHeight pixels and is skipped when none can be made. The model controller is cleaned
 * before and after every test so no models carry over. The tests cover which buttons a
 * mouse-button component follows, cursor positions measured from the window's top, scroll deltas,
 * and several components hearing one event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/SignalGraph.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/input/QVModelComponentMouseButton.h"
#include "model/components/input/QVModelComponentMouseMove.h"
#include "model/components/input/QVModelComponentMouseScroll.h"

namespace {

// This is the height that move positions are flipped against: a cursor at y 0 reads 200, and one
// at y 150 reads 50.
constexpr float kWindowHeight = 200.0f;

// A mouse button going down (true) or up (false).
struct Click {
    int button;
    bool down;
};

class MouseInput : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<RenderTestWindow>(320, kWindowHeight, 320, kWindowHeight);
        // The test is skipped, not failed, when the window cannot be created.
        if (!window->ok()) GTEST_SKIP() << "no window";
        QVModelController::shared()->clean();
    }
    void TearDown() override { QVModelController::shared()->clean(); }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // Sends each click in order at the fixed position (5, 5); no expectation depends on that
    // position.
    static void click(const std::vector<Click>& clicks) {
        for (const Click& click : clicks) {
            if (click.down) dispatcher()->mouseDown(click.button, engine::Vec2(5, 5));
            else dispatcher()->mouseUp(click.button, engine::Vec2(5, 5));
        }
    }

    std::unique_ptr<RenderTestWindow> window;
};

// These are the expected signals of the component named Mouse, built with the graph's helpers so
// the cases can list them by name.
const Signal kPressed = pressedSignal("Mouse", true);
const Signal kUnpressed = pressedSignal("Mouse", false);
const Signal kReleased = releasedSignal("Mouse");

}  // namespace

TEST_F(MouseInput, MouseButtonFollowsItsButtonOnly) {
    struct Case {
        std::string mouseButtons;
        Signals expected;
    };
    // The right button goes down, then the left one clicks.
    const std::vector<Click> clicks = {{1, true}, {0, true}, {0, false}};
    // Against those clicks, button 1 sees only its own press, button 0 sees a press, a release and
    // an unpress, and button 2 sees nothing. Text such as right and numbers past any int range, in
    // either sign, fall back to button 0.
    const Case cases[] = {
        {"1", {kPressed}},
        {"0", {kPressed, kReleased, kUnpressed}},
        {"2", {}},
        // No number, or one too large, is the left button.
        {"", {kPressed, kReleased, kUnpressed}},
        {"right", {kPressed, kReleased, kUnpressed}},
        {"99999999999999999999", {kPressed, kReleased, kUnpressed}},
        {"-99999999999999999999", {kPressed, kReleased, kUnpressed}},
    };
    // A new graph per case keeps one case's signals out of the next case's comparison.
    for (const Case& c : cases) {
        SignalGraph graph;
        auto mouse = graph.addPressable<QVModelComponentMouseButton>("Mouse");
        mouse->attributeAs<QVAttributeStringList>("Mouse Buttons")->setValue(c.mouseButtons, true);
        graph.build();
        click(clicks);
        EXPECT_EQ(graph.signals, c.expected) << "\"" << c.mouseButtons << "\"";
    }
}

TEST_F(MouseInput, MouseMoveSendsTheCursorFromTheWindowsTop) {
    SignalGraph graph;
    auto move = graph.add<QVModelComponentMouseMove>("Move");
    graph.toSink(*move, "Position", "Position");
    graph.build();
    // Dispatcher positions count y from the bottom, so the component sends the window height minus
    // y: 200 - 0 = 200 and 200 - 150 = 50.
    dispatcher()->mouseMove(engine::Vec2(40, 0));
    dispatcher()->mouseMove(engine::Vec2(40, 150));
    EXPECT_EQ(graph.signals, (Signals{{"Move", "Position", "(40, 200)"}, {"Move", "Position", "(40, 50)"}}));
}

TEST_F(MouseInput, MouseScrollSendsTheWheel) {
    SignalGraph graph;
    auto scroll = graph.add<QVModelComponentMouseScroll>("Scroll");
    graph.toSink(*scroll, "Scroll", "Scroll");
    graph.build();
    // A scroll of (0, -1) arrives unchanged as the value of the Scroll port.
    dispatcher()->mouseScroll(0, -1, engine::Vec2(5, 5));
    EXPECT_EQ(graph.signals, (Signals{{"Scroll", "Scroll", "(0, -1)"}}));
}

TEST_F(MouseInput, EveryMouseComponentHearsEveryEvent) {
    SignalGraph graph;
    // Both components follow button 0 and are wired to the sink, so one press must reach both,
    // recorded in the order they were added.
    for (const char* name : {"Left 1", "Left 2"}) {
        auto mouse = graph.add<QVModelComponentMouseButton>(name);
        mouse->attributeAs<QVAttributeStringList>("Mouse Buttons")->setValue("0", true);
        graph.toSink(*mouse, "Pressed", "Pressed");
    }
    graph.build();
    click({{0, true}});
    EXPECT_EQ(graph.signals, (Signals{{"Left 1", "Pressed", "true"}, {"Left 2", "Pressed", "true"}}));
}
