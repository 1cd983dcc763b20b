/*
 * Drives touch, joystick and UI button components through the engine's event dispatcher and the
 * input controller, and checks what each one sends to a SignalGraph sink. Each case builds a new
 * graph, wires the component's outputs to the sink and, where needed, a sink output into its
 * "Enabled" input. The graph is built before any touch or signal is played, so the components are
 * already started when input arrives. Cases run in a loop inside one test, so each graph is
 * destroyed before the next one is made. Without a window, every test is skipped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "components/QVComponentUIButton.h"
#include "components/SignalGraph.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/renderer/RenderTestWindow.h"
#include "engine/scene/Node.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/input/QVModelComponentTouch.h"
#include "model/components/input/QVModelComponentUIButton.h"
#include "model/components/logic/QVModelComponentJoystick.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "screens/QVPInputController.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

// Window height that play flips y against, so a window point (10, 10) reaches the dispatcher as
// (10, 190).
constexpr float kWindowHeight = 200.0f;

// One step of a test: a touch at a window point (y down from the top), or a signal into "Enabled".
struct Step {
    enum Kind { Down, Move, Up, Enable, Disable } kind;
    // Not used by Enable and Disable, which only send on the graph's driven port.
    engine::Vec2 at;
};

class TouchInput : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<RenderTestWindow>(320, kWindowHeight, 320, kWindowHeight);
        // Each test starts from a cleared model controller, so models from an earlier test are not
        // counted.
        if (!window->ok()) GTEST_SKIP() << "no window";
        QVModelController::shared()->clean();
    }
    void TearDown() override {
        // The input controller is a singleton, so destroying it makes the next test's getInstance
        // start fresh.
        QVPInputController::destroyInstance();
        QVModelController::shared()->clean();
    }

    // Touch 0 through the engine's dispatcher, which takes design points with y up.
    static void play(SignalGraph& graph, QVBaseAttribute* enabled, const std::vector<Step>& steps) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const Step& step : steps) {
            // Example: a window point (100, 200) becomes (100, 0) in design points, and (130, 170)
            // becomes (130, 30).
            const engine::Vec2 point(step.at.x, kWindowHeight - step.at.y);
            switch (step.kind) {
                case Step::Down: dispatcher->touchBegan(0, point); break;
                case Step::Move: dispatcher->touchMoved(0, point); break;
                case Step::Up: dispatcher->touchEnded(0, point); break;
                // enabled may be null only when the steps hold no Enable or Disable, as in the
                // joystick test.
                case Step::Enable: graph.sendBool(enabled, true); break;
                case Step::Disable: graph.sendBool(enabled, false); break;
            }
        }
    }

    std::unique_ptr<RenderTestWindow> window;
};

// Both ends of a tap fall on the same window point.
const Step kDown{Step::Down, {10, 10}};
const Step kUp{Step::Up, {10, 10}};
const Step kEnable{Step::Enable, {}};
const Step kDisable{Step::Disable, {}};
const std::vector<Step> kTap = {kDown, kUp};

// Flattens (x, y) pairs in the X-then-Y order in which a joystick's two outputs reach the sink,
// both under the sender's name. For example, {{0, 0}} gives {Stick, X, 0} then {Stick, Y, 0}.
Signals axes(const char* sender, std::vector<std::pair<float, float>> values) {
    Signals signals;
    for (auto [x, y] : values) {
        signals.push_back({sender, "X", numberText(x)});
        signals.push_back({sender, "Y", numberText(y)});
    }
    return signals;
}

// These are the signals of the model named "Button" that addUiButton makes. A UI button sends
// Pressed true, Pressed false, then Released, which differs from the Touch order in the first
// test.
const Signal kPressed = pressedSignal("Button", true);
const Signal kUnpressed = pressedSignal("Button", false);
const Signal kReleased = releasedSignal("Button");

// A UI button model wired to the sink, its "Enabled" stored as given.
std::shared_ptr<QVModelComponentUIButton> addUiButton(SignalGraph& graph, const char* uiButtons, bool enabled) {
    auto button = graph.addPressable<QVModelComponentUIButton>("Button");
    // The string list picks what the button listens to: "kScreen" for any touch, or "kButton-"
    // followed by a control name, as the tests below use it.
    button->attributeAs<QVAttributeStringList>("UI Buttons")->setValue(uiButtons, true);
    button->attributeAs<QVAttributeBool>("Enabled")->setValue(enabled, true);
    return button;
}

}  // namespace

TEST_F(TouchInput, TouchFollowsTheTouchWhileEnabled) {
    struct Case {
        const char* label;
        std::vector<Step> steps;
        Signals expected;
    };
    // A touch reports in the order Pressed true, Released, Pressed false.
    const Signal pressed = pressedSignal("Touch", true);
    const Signal unpressed = pressedSignal("Touch", false);
    const Signal released = releasedSignal("Touch");
    // A touch that is already down counts as pressed once Enabled turns on. A false into an
    // Enabled that already holds false sends nothing, even with a touch down.
    const Case cases[] = {
        {"never enabled", kTap, {}},
        {"enabled", {kEnable, kDown, kUp}, {pressed, released, unpressed}},
        {"switched off while pressed", {kEnable, kDown, kDisable, kUp}, {pressed, unpressed}},
        {"switched on while pressed", {kDown, kEnable, kUp}, {pressed, released, unpressed}},
        {"the same value twice", {kDown, kDisable, kUp}, {}},
    };
    for (const Case& c : cases) {
        SignalGraph graph;
        auto touch = graph.addPressable<QVModelComponentTouch>("Touch");
        // The sink's output drives "Enabled". With no signal the touch stays off, as the first
        // case shows.
        QVBaseAttribute* enabled = graph.drive(*touch, "Enabled");
        graph.build();
        play(graph, enabled, c.steps);
        EXPECT_EQ(graph.signals, c.expected) << c.label;
    }
}

TEST_F(TouchInput, JoystickSendsThePositionOrTheMovementOffsetAndScaled) {
    struct Case {
        const char* style;
        engine::Vec2 offset;
        engine::Vec2 scale;
        Signals expected;
    };
    // The touch goes down at window (100, 200), moves to (130, 170) and ends there. Relative sends
    // the movement since touch-down in window axes: (30, -30), then zeros on release. Absolute
    // sends the window point times the scale, (100, 200) × 0.01 = (1, 2), and nothing on release.
    // In the third case, (0 + 5) × 2 = 10 and (-30 + 5) × 2 = -50.
    const Case cases[] = {
        {"kControlStyleRelative", {0, 0}, {1, 1}, axes("Stick", {{0, 0}, {30, -30}, {0, 0}})},
        {"kControlStyleAbsolute", {0, 0}, {0.01f, 0.01f}, axes("Stick", {{1, 2}, {1.3f, 1.7f}})},
        // The offset goes in before the scale; the release sends plain zeros.
        {"kControlStyleRelative", {5, 5}, {2, 2}, axes("Stick", {{10, 10}, {70, -50}, {0, 0}})},
    };
    for (const Case& c : cases) {
        SignalGraph graph;
        auto stick = graph.add<QVModelComponentJoystick>("Stick");
        stick->attributeAs<QVAttributeStringList>("Control Style")->setValue(c.style, true);
        stick->attributeAs<QVAttributePoint>("Offest")->setValue(c.offset, true);
        stick->attributeAs<QVAttributePoint>("Scale")->setValue(c.scale, true);
        graph.toSink(*stick, "X", "X");
        graph.toSink(*stick, "Y", "Y");
        graph.build();
        play(graph, nullptr, {{Step::Down, {100, 200}}, {Step::Move, {130, 170}}, {Step::Up, {130, 170}}});
        // The offset is printed because the style alone does not tell the two relative cases
        // apart.
        EXPECT_EQ(graph.signals, c.expected) << c.style << " offset " << c.offset.x;
    }
}

TEST_F(TouchInput, ScreenButtonTakesEveryTouchWhenEnabled) {
    struct Case {
        const char* label;
        bool enabled;
        bool connected;
        std::vector<Step> steps;
        Signals expected;
    };
    // Once Enabled has an incoming link, the stored true no longer lets touches through until a
    // signal arrives.
    const Case cases[] = {
        {"enabled", true, false, kTap, {kPressed, kUnpressed, kReleased}},
        {"disabled", false, false, kTap, {}},
        {"connected: waits for a signal", true, true, kTap, {}},
        {"connected, then enabled", false, true, {kEnable, kDown, kUp},
         {kPressed, kUnpressed, kReleased}},
        // A claimed touch ends as it began, whatever the input said meanwhile.
        {"disabled while pressed", true, false, {kDown, kDisable, kUp},
         {kPressed, kUnpressed, kReleased}},
    };
    for (const Case& c : cases) {
        SignalGraph graph;
        auto button = addUiButton(graph, "kScreen", c.enabled);
        // Only a linked Enabled waits for a signal. When unlinked, the value stored by addUiButton
        // decides.
        QVBaseAttribute* enabled = c.connected ? graph.drive(*button, "Enabled") : nullptr;
        graph.build();
        play(graph, enabled, c.steps);
        EXPECT_EQ(graph.signals, c.expected) << c.label;
    }
}

TEST_F(TouchInput, ControlButtonReactsToTheControlNamedAfterTheFirstMinus) {
    struct Case {
        const char* uiButtons;
        std::shared_ptr<QVModel> control;
        Signals expected;
    };
    // The control name is whatever follows the first minus of the first line. So
    // "kButton-Jump-High" wants "Jump-High", text from a newline on does not count, "Jump-High"
    // wants "High", and "kNone", which has no minus, matches nothing.
    const Case cases[] = {
        {"kButton-Jump-High", QVModel::makeModel<QVModelObjectButtonControl>(std::string("Jump-High")),
         {kPressed, kUnpressed, kReleased}},
        {"kButton-Jump-High\nrest", QVModel::makeModel<QVModelObjectButtonControl>(std::string("Jump-High")),
         {kPressed, kUnpressed, kReleased}},
        {"kButton-Jump-High", QVModel::makeModel<QVModelObjectButtonControl>(std::string("Jump")), {}},
        // Only a control button counts, not a switch of that name.
        {"kButton-Jump-High", QVModel::makeModel<QVModelObjectButtonSwitch>(std::string("Jump-High")), {}},
        {"kNone", QVModel::makeModel<QVModelObjectButtonControl>(std::string("kNone")), {}},
        {"Jump-High", QVModel::makeModel<QVModelObjectButtonControl>(std::string("High")),
         {kPressed, kUnpressed, kReleased}},
    };
    for (const Case& c : cases) {
        SignalGraph graph;
        addUiButton(graph, c.uiButtons, true);
        graph.build();
        engine::Node* node = engine::Node::create();
        // The control model reaches the input controller only as the node's user object.
        node->setUserObject(QVObjectModelHolder::create(c.control));
        QVPInputController* input = QVPInputController::getInstance();
        input->pressAction(QVPInputController::kActionButtonPress, node);
        input->releaseAction(QVPInputController::kActionButtonRelease, node);
        // A press with no node must reach no button, which is why each expected list holds a
        // single press.
        input->pressAction(QVPInputController::kActionButtonPress, nullptr);
        EXPECT_EQ(graph.signals, c.expected) << c.uiButtons << " / " << c.control->name();
    }
}

TEST_F(TouchInput, ControlButtonLeavesTheControllerWithItsCompound) {
    auto graph = std::make_unique<SignalGraph>();
    addUiButton(*graph, "kButton-Fire", true);
    graph->build();
    QVPInputController* input = QVPInputController::getInstance();
    engine::Node* node = engine::Node::create();
    node->setUserObject(QVObjectModelHolder::create(QVModel::makeModel<QVModelObjectButtonControl>(std::string("Fire"))));
    // The graph, and with it the button component, is destroyed before the controller gets the
    // press and release. The test passes only if those actions reach no listener of that
    // component.
    graph.reset();
    input->pressAction(QVPInputController::kActionButtonPress, node);
    input->releaseAction(QVPInputController::kActionButtonRelease, node);
    SUCCEED() << "no listener of the deleted component was called";
}
