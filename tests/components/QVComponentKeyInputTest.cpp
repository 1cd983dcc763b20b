/*
 * Sends keyboard events through the engine's event dispatcher and checks the signals that key
 * button and key move components send, as recorded by SignalGraph. The tests need a real render
 * window and skip without one. The model controller is cleaned before and after each test, so
 * models from one test do not reach the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "components/QVComponentKeyMove.h"
#include "components/SignalGraph.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/input/QVModelComponentKeyButton.h"
#include "model/components/input/QVModelComponentKeyMove.h"

namespace {

// A key going down (true) or up (false), by its engine code.
struct Key {
    int code;
    bool down;
};

constexpr int kA = 124;
constexpr int kD = 127;
constexpr int kW = 146;
constexpr int kSpace = 59;
constexpr int kLeft = 26;
constexpr int kUp = 28;

class KeyInput : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<RenderTestWindow>(320, 200, 320, 200);
        // GTEST_SKIP in SetUp skips the test body, and TearDown still runs.
        if (!window->ok()) GTEST_SKIP() << "no window";
        QVModelController::shared()->clean();
    }
    void TearDown() override { QVModelController::shared()->clean(); }

    // Events are dispatched one by one in the order given, each going down or up according to its
    // flag.
    static void press(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            engine::EventKeyboard event(static_cast<engine::KeyCode>(key.code), key.down);
            engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        }
    }

    std::unique_ptr<RenderTestWindow> window;
};

// Each direction becomes an X signal and then a Y signal from "Move", formatted with numberText so
// the text matches what the sinks record.
Signals moves(std::vector<std::pair<float, float>> directions) {
    Signals signals;
    for (auto [x, y] : directions) {
        signals.push_back({"Move", "X", numberText(x)});
        signals.push_back({"Move", "Y", numberText(y)});
    }
    return signals;
}

}  // namespace

TEST_F(KeyInput, KeyButtonPressesAndReleasesOnItsKeyOnly) {
    struct Case {
        int button;
        Signals expected;
    };
    // With button 32, only the second key pair matches, which yields Pressed true, Pressed false
    // and Released true; the out-of-table value matches no key and sends nothing.
    const Case cases[] = {
        {32, {{"Key", "Pressed", "true"}, {"Key", "Pressed", "false"}, {"Key", "Released", "true"}}},
        {16777216 + 32, {}},  // a value the key table does not hold
    };
    for (const Case& c : cases) {
        SignalGraph graph;
        auto key = graph.addPressable<QVModelComponentKeyButton>("Key");
        key->attributeAs<QVAttributeKey>("Button")->setValue(c.button, true);
        graph.build();
        press({{kA, true}, {kA, false}, {kSpace, true}, {kSpace, false}});
        EXPECT_EQ(graph.signals, c.expected) << c.button;
    }
}

TEST_F(KeyInput, KeyMoveSumsTheHeldKeysOfItsGroups) {
    struct Case {
        const char* keyType;
        std::vector<Key> keys;
        Signals expected;
    };
    // kWASD ignores the arrow key; kAll adds both groups, so two left keys sum to −2; kArrow
    // reacts to one of its two keys only, and kNone to none.
    const Case cases[] = {
        {"kWASD", {{kLeft, true}, {kA, true}, {kA, false}}, moves({{-1, 0}, {0, 0}})},
        {"kAll", {{kA, true}, {kLeft, true}}, moves({{-1, 0}, {-2, 0}})},
        {"kArrow", {{kUp, true}, {kW, true}}, moves({{0, -1}})},
        {"kNone", {{kUp, true}, {kW, true}}, {}},
        // A key held before the component listened is not taken back when released.
        {"kWASD", {{kD, false}, {kD, true}, {kD, false}}, moves({{1, 0}, {0, 0}})},
    };
    for (const Case& c : cases) {
        SignalGraph graph;
        auto move = graph.add<QVModelComponentKeyMove>("Move");
        move->attributeAs<QVAttributeStringList>("Key Type")->setValue(c.keyType, true);
        graph.toSink(*move, "X", "X");
        graph.toSink(*move, "Y", "Y");
        graph.build();
        press(c.keys);
        EXPECT_EQ(graph.signals, c.expected) << c.keyType;
    }
}

// A component created but never attached still follows the keys, with a direction of (−1, 0), but
// has no graph to send to.
TEST_F(KeyInput, AnInputComponentThatIsNotAttachedSendsNothing) {
    auto model = QVModel::makeModel<QVModelComponentKeyMove>("Move");
    model->attributeAs<QVAttributeStringList>("Key Type")->setValue("kAll", true);
    QVComponent* component = QVComponent::create(model);
    press({{kA, true}});
    EXPECT_EQ(dynamic_cast<QVComponentKeyMove*>(component)->direction(), engine::Vec2(-1.0f, 0.0f));
    delete component;
    // The release is sent after deletion, so the key is not left down for later tests, and
    // dispatch runs once the component is gone.
    press({{kA, false}});
}
