/*
 * Tests how a physics component applies its brain events, announces them on its event ports, and
 * lets triggers, Goto components and callbacks change the current event. The fixture hosts a
 * SignalGraph on an asset entity. The body gets three brain-event children, and each child's port
 * is routed to a sink port of the same name, so graph.signals holds, in order, every value the
 * ports send. Tests add further components and then call graph.build() before any event is
 * applied. current() reads the physics component's current event. A parameterized suite covers
 * trigger and Goto rules, and the last test checks a global raise reaching 2000 entities.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "components/QVComponentTriggerBrainEvent.h"
#include "components/physics/Physics3DTestSupport.h"
#include "model/QVModelController.h"
#include "model/components/events/QVModelComponentGotoEvent.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"

namespace {

// An entity whose rigid body knows the events Jump, Run and Idle (in that
// child order, priorities 1, 2, 0) and whose event ports go to the sink.
class BrainEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleaned on both sides so that models from another test cannot clash with these names.
        QVModelController::shared()->clean();
        body = graph.add<QVModelComponentPhysics3D>("Body");
        const struct {
            const char* name;
            float priority;
        } events[] = {{"Jump", 1.0f}, {"Run", 2.0f}, {"Idle", 0.0f}};
        for (const auto& e : events) {
            auto event = QVModel::makeModel<QVModelBrainEvent>(e.name);
            QVModelController::shared()->addModel(event);
            auto child = QVModel::makeModel<QVModelComponentBrainEvent>(e.name);
            QVModelController::shared()->addModel(child);
            child->attributeAs<QVAttributeFloat>("Priority")->setValue(e.priority, true);
            // Each child points at its own QVModelBrainEvent, and brainEvents keeps them in the
            // same order, so index 0 is Jump, 1 Run, 2 Idle.
            child->eventAttribute()->setModel(event);
            body->appendChild(child);
            brainEvents.push_back(event);
            // The port on the body carries the event's name.
            graph.toSink(*body, e.name, e.name);
        }
    }
    void TearDown() override { QVModelController::shared()->clean(); }

    // A trigger (or Goto) of the event.
    template <class Model>
    std::shared_ptr<Model> addTrigger(const std::string& name, int event, bool global, bool ignoreRules) {
        auto trigger = graph.add<Model>(name);
        // `event` indexes brainEvents: 0 Jump, 1 Run, 2 Idle. `template` is needed because Model
        // is a dependent type.
        trigger->template attributeAs<QVAttributeBrainEvent>("Event")->setModel(brainEvents[event]);
        trigger->template attributeAs<QVAttributeBool>("Global")->setValue(global, true);
        trigger->template attributeAs<QVAttributeBool>("Ignore Rules")->setValue(ignoreRules, true);
        return trigger;
    }

    QVComponentPhysics3D* physics() const { return graph.component<QVComponentPhysics3D>("Body"); }
    // Children are indexed in append order, the same as brainEvents.
    std::shared_ptr<QVModelComponentBrainEvent> child(int index) const { return body->brainEvents()[index]; }
    // An empty text means no event is current.
    std::string current() const { return physics()->currentBrainEvent() ? physics()->currentBrainEvent()->name() : ""; }

    SignalGraph graph{SignalGraph::Host::AssetEntity};
    std::shared_ptr<QVModelComponentPhysics3D> body;
    std::vector<std::shared_ptr<QVModelBrainEvent>> brainEvents;
};

TEST_F(BrainEvents, ApplyingAnnouncesTheEventOnEveryPortByItsValueKind) {
    graph.build();
    physics()->applyBrainEvent(child(1));
    // Every port reports, in child order: a bool is true on the applied event's port and false on
    // the others.
    EXPECT_EQ(graph.signals, (Signals{{"Body", "Jump", "false"}, {"Body", "Run", "true"}, {"Body", "Idle", "false"}}));
    graph.signals.clear();
    // The number variant sends the number itself on the applied port, here 2.5 on Jump, while the
    // others still get false.
    physics()->applyBrainEventNumber(child(0), 2.5f);
    EXPECT_EQ(graph.signals, (Signals{{"Body", "Jump", "2.5"}, {"Body", "Run", "false"}, {"Body", "Idle", "false"}}));
    graph.signals.clear();
    physics()->applyBrainEventString(child(2), "away");
    // Texts arrive quoted.
    EXPECT_EQ(graph.signals, (Signals{{"Body", "Jump", "false"}, {"Body", "Run", "false"}, {"Body", "Idle", "\"away\""}}));
    EXPECT_EQ(current(), "Idle");
}

TEST_F(BrainEvents, AnEventAppliedByAReceiverCutsTheOutputsStillToCome) {
    auto gotoRun = addTrigger<QVModelComponentGotoEvent>("Goto", 1, false, false);
    // The Goto to Run listens to the Jump port, so announcing Jump starts another event.
    graph.link(*body, "Jump", *gotoRun, "Enabled");
    graph.build();
    physics()->applyBrainEvent(child(0));
    // Jump's true enables the Goto, which applies Run at once; Run's own round follows, and Jump's
    // remaining false values for Run and Idle never arrive.
    EXPECT_EQ(graph.signals, (Signals{{"Body", "Jump", "true"},
                                      {"Body", "Jump", "false"},
                                      {"Body", "Run", "true"},
                                      {"Body", "Idle", "false"}}));
    EXPECT_EQ(current(), "Run");
}

TEST_F(BrainEvents, CallbacksHaveTheLastWordAndAreToldWhenDropped) {
    graph.build();
    std::vector<std::string> calls;
    // Makes a callback that records whether it was asked or dropped and returns the fixed answer.
    auto callback = [&calls](const std::string& name, bool answer) {
        return [&calls, name, answer](bool dropped) {
            calls.push_back(name + (dropped ? " dropped" : " asked"));
            return answer;
        };
    };
    physics()->addBrainEventCallback("Run", callback("first", false));
    // The only callback answers false, so the change is refused.
    EXPECT_FALSE(physics()->setBrainEvent(child(1)));
    // A second callback for the same name replaces the first, which is told it was dropped before
    // the second is ever asked.
    physics()->addBrainEventCallback("Run", callback("second", true));
    EXPECT_TRUE(physics()->setEvent("Run"));
    EXPECT_EQ(current(), "Run");
    physics()->removeBrainEventCallback("Run");
    // The second removal finds nothing left and records no call.
    physics()->removeBrainEventCallback("Run");
    EXPECT_EQ(calls, (std::vector<std::string>{"first asked", "first dropped", "second asked", "second dropped"}));
    // Only event ports take setEvent; "Collide" is refused.
    EXPECT_FALSE(physics()->setEvent("Collide")) << "not an event port";
    // gotoBrainEvent picks the event by its model rather than by its child.
    physics()->gotoBrainEvent(brainEvents[0].get());
    EXPECT_EQ(current(), "Jump");
}

enum class RaiseKind { Trigger, Goto };

struct RaiseCase {
    const char* label;
    RaiseKind kind;
    bool global;
    bool ignoreRules;
    int event;
    const char* expected;
};

// Lets gtest print each case by its label.
void PrintTo(const RaiseCase& c, std::ostream* out) { *out << c.label; }

// Run (priority 2) is current when "Enabled" gets false, then true.
class RaisingBrainEvents : public BrainEvents, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaisingBrainEvents, TriggerAndGotoFollowTheirRules) {
    const RaiseCase& c = GetParam();
    std::shared_ptr<QVModel> trigger;
    if (c.kind == RaiseKind::Trigger)
        trigger = addTrigger<QVModelComponentTriggerBrainEvent>("Trigger", c.event, c.global, c.ignoreRules);
    else
        trigger = addTrigger<QVModelComponentGotoEvent>("Goto", c.event, c.global, c.ignoreRules);
    // drive gives the test an input whose values reach the trigger's "Enabled".
    QVBaseAttribute* enabled = graph.drive(*trigger, "Enabled");
    graph.build();
    // Run, priority 2, becomes current before the trigger fires.
    physics()->applyBrainEvent(child(1));
    graph.sendBool(enabled, false);
    EXPECT_EQ(current(), "Run") << "a false raises nothing";
    graph.sendBool(enabled, true);
    EXPECT_EQ(current(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaisingBrainEvents,
    ::testing::Values(RaiseCase{"lower priority by the rule", RaiseKind::Trigger, false, false, 2, "Run"},
                      RaiseCase{"lower priority ignoring the rule", RaiseKind::Trigger, false, true, 2, "Idle"},
                      RaiseCase{"the current event again", RaiseKind::Trigger, false, false, 1, "Run"},
                      RaiseCase{"through the bus by the rule", RaiseKind::Trigger, true, false, 0, "Run"},
                      RaiseCase{"through the bus ignoring the rule", RaiseKind::Trigger, true, true, 0, "Jump"},
                      RaiseCase{"Goto whatever the rule", RaiseKind::Goto, false, false, 2, "Idle"},
                      RaiseCase{"Goto reads no Global", RaiseKind::Goto, true, false, 0, "Jump"}));

TEST_F(BrainEvents, ATriggerCarriesNumbersAndTexts) {
    // Ignore Rules is set so that Jump is applied with no priority check.
    auto trigger = addTrigger<QVModelComponentTriggerBrainEvent>("Trigger", 0, false, true);
    QVBaseAttribute* enabled = graph.drive(*trigger, "Enabled");
    graph.build();
    graph.sendNumber(enabled, 0.0f);
    // A number sent to Enabled is passed on as the Jump port's value, so 0 shows as "0".
    EXPECT_EQ(graph.signals.front(), (Signal{"Body", "Jump", "0"}));
    graph.signals.clear();
    // An empty text is sent into Enabled from the sink component; it comes out on Jump as a quoted
    // empty text.
    graph.compound().emitString(graph.component("Sink"), enabled, "");
    EXPECT_EQ(graph.signals.front(), (Signal{"Body", "Jump", "\"\""}));
}

// A level's crowd listening to one event: a signal raises it globally, and
// every crate passes it on from its body's event port to two components.
TEST_F(BrainEvents, AGlobalEventSetOffByASignalReachesEveryComponentOfACrowdOfListeners) {
    // 2000 entities keeps the test about delivery to every listener rather than about just a few.
    constexpr int kCrates = 2000;
    auto crate = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    auto crateBody = QVModel::makeModel<QVModelComponentPhysics3D>("Crate Body");
    auto jump = QVModel::makeModel<QVModelComponentBrainEvent>("Jump");
    jump->eventAttribute()->setModel(brainEvents[0]);
    crateBody->appendChild(jump);
    crate->appendChild(crateBody);
    for (const char* name : {"Left", "Right"}) {
        auto listener = QVModel::makeModel<QVModelComponentDamage>(name);
        crate->appendChild(listener);
        // Both listeners hang on the crate body's Jump port, so each crate yields two records.
        crateBody->attribute("Jump")->connect(addPort(*listener, "Jump", QVBaseAttribute::kInputPort), true);
    }
    std::vector<QVEntityAssetCc*> crates;
    for (int n = 0; n < kCrates; ++n) {
        crates.push_back(QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("Crate", crate), nullptr));
        // Retained here and released at the end so that the crates live through the raise.
        crates.back()->retain();
    }
    // Global, so the event spreads beyond the trigger's own entity; Ignore Rules, so no priority
    // check can stop it.
    auto trigger = addTrigger<QVModelComponentTriggerBrainEvent>("Trigger", 0, true, true);
    QVBaseAttribute* enabled = graph.drive(*trigger, "Enabled");
    graph.build();
    graph.sendBool(enabled, true);
    const auto heardBy = [this](const char* sender) {
        return std::count_if(graph.signals.begin(), graph.signals.end(), [sender](const Signal& signal) {
            return signal.sender == sender && signal == Signal{sender, "Jump", "true"};
        });
    };
    // One record per listener and crate: 2 × 2000 = 4000.
    EXPECT_EQ(heardBy("Crate Body"), 2 * kCrates);
    EXPECT_EQ(heardBy("Body"), 1) << "the trigger's own entity listens too";
    for (QVEntityAssetCc* entity : crates) entity->release();
}

}  // namespace
