/*
 * Tests the bus that delivers brain events to the 3D physics components of placed entities, and
 * the rule for whether a new event replaces the current one. RecordingBody is installed through
 * the component factory, so every placed entity's physics component logs each applied event as its
 * entity name followed by the event child's name. The fixture builds two obstacle assets, each
 * with a body whose child is tied to one Jump event, and retains the entities it places. Placing
 * an entity is enough for it to receive Jump, and tests then change listeners, priorities and
 * callbacks to check delivery order and refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/QVBrainEventBus.h"
#include "components/QVComponentFactory.h"
#include "components/QVComponentPhysics3D.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// A function-local static that all RecordingBody instances share, because the factory lambda takes
// no arguments; SetUp clears it.
std::vector<std::string>& applied() {
    static std::vector<std::string> log;
    return log;
}

// A rigid body that notes each brain event applied to it, by its entity's name.
class RecordingBody : public QVComponentPhysics3D {
public:
    // The base method runs first, so the current event is already set when the entry is logged and
    // onApply runs.
    void applyBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child) override {
        QVComponentPhysics3D::applyBrainEvent(child);
        applied().push_back(getEntityAsset()->getModel()->name() + " " + child->name());
        if (onApply) onApply();
    }
    // Lets a test act in the middle of a dispatch, for example by adding or removing listeners.
    std::function<void()> onApply;
};

// Registers the model with the shared controller, which the fixture cleans; with a null event, no
// event is linked.
std::shared_ptr<QVModelComponentBrainEvent> child(const std::string& name, float priority, bool selfInterruptible,
                                                  const std::shared_ptr<QVModelBrainEvent>& event) {
    auto model = QVModel::makeModel<QVModelComponentBrainEvent>(name);
    QVModelController::shared()->addModel(model);
    model->attributeAs<QVAttributeFloat>("Priority")->setValue(priority, true);
    model->attributeAs<QVAttributeBool>("Self-Interruptible")->setValue(selfInterruptible, true);
    if (event) model->eventAttribute()->setModel(event);
    return model;
}

class Bus : public ::testing::Test {
protected:
    void SetUp() override {
        QVModelController::shared()->clean();
        applied().clear();
        // Replaces the factory's kind for 3D physics, so entities built by place() get a
        // RecordingBody; TearDown removes it again.
        QVComponentFactory::addKind(QVModelComponentPhysics3D::staticTypeId(), [] { return new RecordingBody(); });
        jump = QVModel::makeModel<QVModelBrainEvent>("Jump");
        crate = QVModel::makeModel<QVModelAssetObstacle>("Crate");
        rock = QVModel::makeModel<QVModelAssetObstacle>("Rock");
        // Both assets get the same body layout, so a dispatch with no asset reaches entities of
        // both.
        for (const auto& asset : {crate, rock}) {
            auto body = QVModel::makeModel<QVModelComponentPhysics3D>("Body");
            body->appendChild(child("Jump", 1.0f, true, jump));
            asset->appendChild(body);
        }
    }
    void TearDown() override {
        for (QVEntityAssetCc* entity : entities) entity->release();
        QVComponentFactory::removeKind(QVModelComponentPhysics3D::staticTypeId());
        QVModelController::shared()->clean();
    }

    // The entity is retained here and released in TearDown.
    QVEntityAssetCc* place(const std::string& name, const std::shared_ptr<QVModelAsset>& asset) {
        auto model = QVModel::makeModel<QVModelEntityAsset>(name, asset);
        QVEntityAssetCc* entity = QVEntityAssetCc::create(model, nullptr);
        entity->retain();
        entities.push_back(entity);
        return entity;
    }

    // The dynamic_cast gives null if the factory built any other component type.
    static RecordingBody* body(QVEntityAssetCc* entity) {
        return dynamic_cast<RecordingBody*>(QVCompound::findPhysics3DComponent(entity->components()));
    }

    QVBrainEventBus* bus = QVBrainEventBus::getInstance();
    std::shared_ptr<QVModelBrainEvent> jump;
    std::shared_ptr<QVModelAsset> crate;
    std::shared_ptr<QVModelAsset> rock;
    std::vector<QVEntityAssetCc*> entities;
};

}  // namespace

TEST(BrainEventAcceptance, FollowsPriorityThenSelfInterruptionThenTheCallback) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto event = QVModel::makeModel<QVModelBrainEvent>("Event");
    auto current = child("Run", 5.0f, false, event);
    auto interruptible = child("Walk", 5.0f, true, event);
    const QVBrainEventBus::Callback yes = [](bool) { return true; };
    const QVBrainEventBus::Callback no = [](bool) { return false; };
    struct Case {
        const char* label;
        std::shared_ptr<QVModelComponentBrainEvent> next;
        const QVModelComponentBrainEvent* current;
        const QVBrainEventBus::Callback* callback;
        bool accepted;
    };
    // Equal or higher priority is taken and lower is refused, with NaN counted as lower. The same
    // event is refused unless it is self-interruptible. A callback can refuse an equal priority
    // but cannot accept a lower one.
    const Case cases[] = {
        {"nothing current", child("A", 0.0f, false, event), nullptr, nullptr, true},
        {"same priority", child("B", 5.0f, false, event), current.get(), nullptr, true},
        {"higher priority", child("C", 6.0f, false, event), current.get(), nullptr, true},
        {"lower priority", child("D", 4.0f, false, event), current.get(), nullptr, false},
        {"NaN is lower", child("E", nan, false, event), current.get(), nullptr, false},
        {"the same event", current, current.get(), nullptr, false},
        {"the same self-interruptible event", interruptible, interruptible.get(), nullptr, true},
        {"a callback saying yes", child("F", 5.0f, false, event), current.get(), &yes, true},
        {"a callback saying no", child("G", 5.0f, false, event), current.get(), &no, false},
        {"a refusal the callback cannot turn", child("H", 1.0f, false, event), current.get(), &yes, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVBrainEventBus::accepts(*c.next, c.current, c.callback), c.accepted) << c.label;
}

TEST_F(Bus, DispatchReachesTheListenersOfTheEventOrOnlyThoseOfTheAsset) {
    place("crate 1", crate);
    place("rock 1", rock);
    // With no asset, every listener of the event takes it, in the order the entities were placed;
    // naming an asset limits it to that asset's entities.
    bus->dispatch(jump.get(), nullptr, false);
    EXPECT_EQ(applied(), (std::vector<std::string>{"crate 1 Jump", "rock 1 Jump"}));
    applied().clear();
    bus->dispatch(jump.get(), rock.get(), false);
    EXPECT_EQ(applied(), (std::vector<std::string>{"rock 1 Jump"}));
    auto other = QVModel::makeModel<QVModelBrainEvent>("Other");
    // An event with no listeners reaches nobody, so the log keeps its single entry.
    bus->dispatch(other.get(), nullptr, false);
    EXPECT_EQ(applied().size(), 1u);
}

TEST_F(Bus, AnEntityRegisteredTwiceTakesTheEventTwice) {
    QVEntityAssetCc* entity = place("crate 1", crate);
    // Placing already registered the entity once, so this second registration makes one dispatch
    // apply the event twice.
    bus->addListener(entity, jump);
    bus->dispatch(jump.get(), nullptr, false);
    EXPECT_EQ(applied(), (std::vector<std::string>{"crate 1 Jump", "crate 1 Jump"}));
    bus->removeListener(entity, jump);
    EXPECT_FALSE(bus->isListening(entity, jump.get())) << "removal takes every registration";
}

TEST_F(Bus, ListenersRemovedDuringADispatchAreSkippedAndNewOnesWait) {
    QVEntityAssetCc* first = place("crate 1", crate);
    QVEntityAssetCc* second = place("crate 2", crate);
    QVEntityAssetCc* third = place("crate 3", crate);
    // During the dispatch, the first entity drops the second one, which is then skipped, and
    // registers itself again, which waits for the next dispatch.
    body(first)->onApply = [&] {
        bus->removeListener(second, jump);
        bus->addListener(first, jump);
    };
    bus->dispatch(jump.get(), nullptr, false);
    EXPECT_EQ(applied(), (std::vector<std::string>{"crate 1 Jump", "crate 3 Jump"}));
    (void)third;
}

TEST_F(Bus, IgnoringTheRulesAppliesALowerPriorityWithoutAskingTheCallback) {
    QVEntityAssetCc* entity = place("crate 1", crate);
    RecordingBody* physics = body(entity);
    // Run at priority 5 becomes current, so Jump at priority 1 is lower.
    physics->applyBrainEvent(child("Run", 5.0f, false, nullptr));
    int asked = 0;
    physics->setBrainEventCallback("Jump", [&](bool) { return ++asked, false; });
    // The ordinary dispatch refuses on priority before the Jump callback is consulted; with the
    // last argument true, Jump is applied and the callback is still never asked.
    bus->dispatch(jump.get(), nullptr, false);
    EXPECT_EQ(physics->currentBrainEvent()->name(), "Run");
    bus->dispatch(jump.get(), nullptr, true);
    EXPECT_EQ(physics->currentBrainEvent()->name(), "Jump");
    EXPECT_EQ(asked, 0);
}
