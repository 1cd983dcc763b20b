/*
 * Tests the State, Delay, Timer, Math and Converter components wired into a SignalGraph. drive
 * gives an input attribute to send values into, toSink records an output in graph.signals, build
 * creates the components, and step runs updates of SignalGraph::kStep each. Every test starts and
 * ends with a clean model controller.
 */
#include <gtest/gtest.h>

#include "components/QVComponentDelay.h"
#include "components/SignalGraph.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "model/components/gameplay/QVModelComponentState.h"
#include "model/components/logic/QVModelComponentConverter.h"
#include "model/components/logic/QVModelComponentMath.h"
#include "model/components/logic/QVModelComponentTimer.h"

namespace {

class Logic : public ::testing::Test {
protected:
    void SetUp() override { QVModelController::shared()->clean(); }
    void TearDown() override { QVModelController::shared()->clean(); }

    SignalGraph graph;
};

// Adds three unnamed states and routes outputs O1 to O3 to sinks with the same names.
std::shared_ptr<QVModelComponentState> threeStates(SignalGraph& graph) {
    auto state = graph.add<QVModelComponentState>("State");
    for (int n = 0; n < 3; ++n) state->addState("");
    for (const char* output : {"O1", "O2", "O3"}) graph.toSink(*state, output, output);
    return state;
}

}  // namespace

TEST_F(Logic, StateSelectsTheFirstStateWhenInitialised) {
    threeStates(graph);
    graph.build();
    EXPECT_EQ(graph.signals, (Signals{{"State", "O1", "true"}, {"State", "O2", "false"}, {"State", "O3", "false"}}));
}

// A false on "State2" sends nothing. Each true resends all three outputs, even when that state is
// already selected.
TEST_F(Logic, StateSendsEveryOutputOnEveryTrueAndNothingOnFalse) {
    auto state = threeStates(graph);
    QVBaseAttribute* second = graph.drive(*state, "State2");
    graph.build();
    graph.signals.clear();
    graph.sendBool(second, false);
    EXPECT_TRUE(graph.signals.empty());
    for (int time = 0; time < 2; ++time) graph.sendBool(second, true);
    const Signals once{{"State", "O1", "false"}, {"State", "O2", "true"}, {"State", "O3", "false"}};
    Signals twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(graph.signals, twice);
}

TEST_F(Logic, StateWithoutStatesSendsNothing) {
    graph.add<QVModelComponentState>("State");
    graph.build();
    EXPECT_TRUE(graph.signals.empty());
}

// 29 steps pass with nothing sent; the value goes out on the thirtieth step, the end of the half
// second.
TEST_F(Logic, DelayLetsAValueGoInTheThirtiethUpdateOfHalfASecond) {
    auto delay = graph.add<QVModelComponentDelay>("Delay");
    QVBaseAttribute* in = graph.drive(*delay, "In");
    graph.toSink(*delay, "Out", "Out");
    graph.build();
    graph.sendBool(in, true);
    graph.step(29);
    EXPECT_TRUE(graph.signals.empty());
    graph.step();
    EXPECT_EQ(graph.signals, (Signals{{"Delay", "Out", "true"}}));
}

// Values that arrive in one frame leave together, in their arrival order, in the same update.
TEST_F(Logic, DelayLetsValuesOfOneFrameGoTogetherInTheirOrder) {
    auto delay = graph.add<QVModelComponentDelay>("Delay");
    QVBaseAttribute* in = graph.drive(*delay, "In");
    graph.toSink(*delay, "Out", "Out");
    graph.build();
    for (bool value : {true, false, true}) graph.sendBool(in, value);
    graph.step(30);
    EXPECT_EQ(graph.signals, (Signals{{"Delay", "Out", "true"}, {"Delay", "Out", "false"}, {"Delay", "Out", "true"}}));
}

// The pending count of 2 shows the reset does not clear values at once; at the next update it
// drops both, including the one sent after it, so 40 steps send nothing.
TEST_F(Logic, DelayResetAtTheNextUpdateDropsWhatCameInTheSameFrame) {
    auto delay = graph.add<QVModelComponentDelay>("Delay");
    QVBaseAttribute* in = graph.drive(*delay, "In");
    QVBaseAttribute* reset = graph.drive(*delay, "Reset");
    graph.toSink(*delay, "Out", "Out");
    graph.build();
    graph.sendBool(in, true);
    graph.sendBool(reset, true);
    graph.sendBool(in, true);
    EXPECT_EQ(dynamic_cast<QVComponentDelay*>(graph.component("Delay"))->pendingCount(), 2u);
    graph.step(40);
    EXPECT_TRUE(graph.signals.empty());
}

// A 1 s timer fires on updates 61 and 122, so its period is 61 updates, not 60.
TEST_F(Logic, TimerFiresInItsSixtyFirstUpdateThenEverySixtyOne) {
    auto timer = graph.add<QVModelComponentTimer>("Timer");
    timer->attributeAs<QVAttributeFloat>("Timer")->setValue(1.0f, true);
    graph.toSink(*timer, "Timeout", "Timeout");
    graph.build();
    std::vector<int> fired;
    for (int update = 1; update <= 122; ++update) {
        graph.step();
        if (!graph.signals.empty()) fired.push_back(update);
        graph.signals.clear();
    }
    EXPECT_EQ(fired, (std::vector<int>{61, 122}));
}

TEST_F(Logic, TimerSendsTheElapsedTimeInEveryUpdate) {
    auto timer = graph.add<QVModelComponentTimer>("Timer");
    graph.toSink(*timer, "Time", "Time");
    graph.build();
    graph.step(3);
    // The elapsed time is summed in float the same way, so numberText gives the same text as the
    // component's output.
    float elapsed = 0.0f;
    Signals expected;
    for (int update = 0; update < 3; ++update) {
        elapsed += SignalGraph::kStep;
        expected.push_back({"Timer", "Time", numberText(elapsed)});
    }
    EXPECT_EQ(graph.signals, expected);
}

// A's model value of 9 is no arrival. 5 − 2 gives 3 once, and the two plain steps send nothing. B
// = 1 alone waits until A = 5 arrives again, giving 4. A true on A works as 1, so 1 − 0.5 gives
// 0.5.
TEST_F(Logic, MathNeedsAFreshArrivalOnBothOperands) {
    auto math = graph.add<QVModelComponentMath>("Math");
    math->attributeAs<QVAttributeStringList>("Operators")->setValue("kSubtract", true);
    math->attributeAs<QVAttributeFloat>("A")->setValue(9.0f, true);
    QVBaseAttribute* a = graph.drive(*math, "A");
    QVBaseAttribute* b = graph.drive(*math, "B");
    graph.toSink(*math, " ", "Result");
    graph.build();
    graph.step();
    EXPECT_TRUE(graph.signals.empty()) << "the model's values are no arrivals";
    graph.sendNumber(a, 5.0f);
    graph.sendNumber(b, 2.0f);
    graph.step(2);
    graph.sendNumber(b, 1.0f);
    graph.step();
    graph.sendNumber(a, 5.0f);
    graph.step();
    graph.sendBool(a, true);
    graph.sendNumber(b, 0.5f);
    graph.step();
    EXPECT_EQ(graph.signals, (Signals{{"Math", "Result", "3"}, {"Math", "Result", "4"}, {"Math", "Result", "0.5"}}));
}

TEST_F(Logic, MathAddsAndAnUnknownOperatorGivesZero) {
    struct Case {
        const char* operators;
        const char* result;
    };
    // Each case uses its own graph: kAdd gives 5 + 2 = 7, while kMultiply gives 0.
    for (const Case& sample : {Case{"kAdd", "7"}, Case{"kMultiply", "0"}}) {
        SignalGraph local;
        auto math = local.add<QVModelComponentMath>("Math");
        math->attributeAs<QVAttributeStringList>("Operators")->setValue(sample.operators, true);
        QVBaseAttribute* a = local.drive(*math, "A");
        QVBaseAttribute* b = local.drive(*math, "B");
        local.toSink(*math, " ", "Result");
        local.build();
        local.sendNumber(a, 5.0f);
        local.sendNumber(b, 2.0f);
        local.step();
        EXPECT_EQ(local.signals, (Signals{{"Math", "Result", sample.result}})) << sample.operators;
    }
}

// Only updates with an arrival send a vector, so the two steps after Y = 4 send one. Coordinates
// not yet received read 0, and Y's 4 is kept when X and Z arrive.
TEST_F(Logic, ConverterSendsOneVectorPerUpdateWithTheCoordinatesReceived) {
    auto converter = graph.add<QVModelComponentConverter>("Converter");
    QVBaseAttribute* x = graph.drive(*converter, "inXFloat");
    QVBaseAttribute* y = graph.drive(*converter, "inYFloat");
    QVBaseAttribute* z = graph.drive(*converter, "inZFloat");
    graph.toSink(*converter, "out3D", "Vector");
    graph.build();
    graph.sendNumber(y, 4.0f);
    graph.step(2);
    graph.sendNumber(x, 1.0f);
    graph.sendNumber(z, 2.0f);
    graph.step();
    EXPECT_EQ(graph.signals, (Signals{{"Converter", "Vector", "(0, 4, 0)"}, {"Converter", "Vector", "(1, 4, 2)"}}));
}
