/*
 * Runs a 3D world in which event, remove and spawner components sit either on a "Crate" entity or
 * in the world's own compound, and checks game over, menu jumps, entity removal and spawning.
 * Components added with addComponent live on the crate asset. They exist only once start has run
 * the world and stepped it once; send then feeds a bool straight into a named port of that
 * entity's component. For each test the factory maps the damage model's kind to a SignalSink that
 * records into the fixture's list, and TearDown unmaps it. Because of this, a damage-model
 * component on the crate can catch the entities a spawner sends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "components/SignalGraph.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/events/QVModelComponentEvent.h"
#include "model/components/gameplay/QVModelComponentRemove.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "screens/QVPScreenUi.h"
#include "support/LogCapture.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// The world's fixed 1/60 s step as a 32-bit float, used once per update call below.
constexpr float kStep = 0.016666668f;

// A world whose "Crate" entity carries the components under test.
class WorldEvents : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Nothing below may run once the base has skipped the test.
        if (IsSkipped()) return;
        scene = addScene("World");
        crate = registered<QVModelAssetObstacle>("Crate");
        // The entity model has an empty name and refers to the crate. It is registered and placed
        // in the scene, so the running world makes a Crate entity from it.
        auto entity = QVModel::makeModel<QVModelEntityAsset>("", crate);
        controller->addModel(entity);
        scene->appendChild(entity);
        // The sink writes into the fixture's signals member, which lives as long as the test.
        QVComponentFactory::addKind(QVModelComponentDamage::staticTypeId(),
                                    [this]() -> QVComponent* { return new SignalSink(signals); });
    }
    void TearDown() override {
        QVComponentFactory::removeKind(QVModelComponentDamage::staticTypeId());
        WorldTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> addComponent(const std::string& name) {
        auto model = registered<T>(name);
        // Appending to the asset rather than the scene makes the model a component of each entity
        // built from the crate, which crateEntity reaches.
        crate->appendChild(model);
        return model;
    }

    // Runs the world and lets its entities in.
    QVScreenScene3D* start() {
        world = run(scene);
        // The single step lets the world's entities in, so crateEntity and send work right after
        // start.
        world->update(kStep);
        return world;
    }

    QVEntityAssetCc* crateEntity() const {
        // Takes the first entity found for the asset named Crate.
        return dynamic_cast<QVEntityAssetCc*>(world->findEntitiesByAssetName("Crate").front());
    }

    void send(const std::string& component, const std::string& port, bool value = true) {
        QVComponent* target = crateEntity()->getComponentByName(component);
        // The bool goes straight to the component, with a null sender, on the port its model has
        // under that name, so no link is involved.
        target->receiveBool(nullptr, target->model()->attribute(port), value);
    }

    // A sink on the crate records what the spawner sends on "Object", on its port "Spawned".
    void recordSpawned(QVModel& spawner) {
        auto sink = addComponent<QVModelComponentDamage>("Sink");
        // A new input port on the sink's model receives the spawner's "Object" output. The sink
        // records each spawned entity as "entity" and keeps its pointer in entities.
        auto* in = new QVAttribute("Spawned", sink.get());
        in->setPortType(QVBaseAttribute::kInputPort, true);
        spawner.attribute("Object")->connect(in, true);
    }

    // The scene's navigation port for the component, leading to the model.
    void leadTo(const QVModel& component, const QVModel& destination) {
        // The port is bound under the component's id, then looked up through the component model
        // and linked to the destination's Load.
        scene->bindNavigationPort(component.id(), "Jump");
        scene->navigationPortFor(&component)->connect(destination.attribute("Load"), true);
    }

    std::shared_ptr<QVModelScene> scene;
    std::shared_ptr<QVModelAsset> crate;
    QVScreenScene3D* world = nullptr;
    Signals signals;
};

int entityModelCount() {
    // Counts the entity models the controller holds. The spawner tests compare this count before
    // spawning and after removal.
    return static_cast<int>(QVModelController::shared()->getModels<QVModelEntityAsset>().size());
}

}  // namespace

TEST_F(WorldEvents, GameOverEndsTheWorldOnce) {
    addComponent<QVModelComponentEvent>("Event");
    start();
    LogCapture log;
    // A false on Game Over does nothing. The two trues that follow end the world but log the line
    // only once.
    send("Event", "Game Over", false);
    EXPECT_FALSE(world->isGameOver());
    send("Event", "Game Over");
    send("Event", "Game Over");
    EXPECT_TRUE(world->isGameOver());
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GAME OVER from World3d"), 1);
}

TEST_F(WorldEvents, GameOverRemoveAndSpawnerInTheWorldsOwnCompoundDoNothing) {
    // These models go into the scene itself rather than the crate, so they become components of
    // the world's compound.
    for (auto model : std::vector<std::shared_ptr<QVModelComponent>>{
             registered<QVModelComponentEvent>("Event"), registered<QVModelComponentRemove>("Remove"),
             registered<QVModelComponentSpawner>("Spawner")})
        scene->appendChild(model);
    start();
    const std::size_t entities = world->entities().size();
    for (const char* name : {"Event", "Remove", "Spawner"}) {
        QVComponent* component = world->getComponentByName(name);
        ASSERT_NE(component, nullptr) << name;
        // Every port of each component, inputs and outputs alike, gets true. After a step, there
        // must be neither game over nor a change in the entity count.
        for (QVBaseAttribute* port : component->model()->attributes()) component->receiveBool(nullptr, port, true);
    }
    world->update(kStep);
    EXPECT_FALSE(world->isGameOver());
    EXPECT_EQ(world->entities().size(), entities);
}

// Runs the menu jump test once for each value of Pause Current World.
class MenuJumpPause : public WorldEvents, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuJumpPause, AJumpToAScreenLeavesTheWorldBehindItPausedByTheSetting) {
    const bool pause = GetParam();
    auto event = addComponent<QVModelComponentEvent>("Event");
    event->attributeAs<QVAttributeBool>("Pause Current World")->setValue(pause, true);
    // The destination is a screen, so the world should stay the current 3D view behind it.
    leadTo(*event, *addScreen("Pause", "Pause"));
    start();
    send("Event", "Menu Jump");
    auto* ui = QVPScreenUiController::getInstance();
    ASSERT_NE(ui->currentUi(), nullptr);
    EXPECT_EQ(ui->currentUi()->model()->name(), "Pause");
    EXPECT_EQ(ui->current3D(), world);
    EXPECT_EQ(world->isPaused(), pause);
}

INSTANTIATE_TEST_SUITE_P(PauseCurrentWorld, MenuJumpPause, ::testing::Bool());

TEST_F(WorldEvents, MenuJumpFromTheWorldsScreenWaitsForItsTransition) {
    auto event = addComponent<QVModelComponentEvent>("Event");
    event->attributeAs<QVAttributeBool>("Pause Current World")->setValue(true, true);
    auto hud = addScreen("HUD", "HUD");
    // The scene's UI port loads the HUD on start, so the jump leaves from a screen that is already
    // up.
    scene->uiPort()->connect(hud->attribute("Load"), true);
    leadTo(*event, *addScreen("Pause", "Pause"));
    start();
    auto* ui = QVPScreenUiController::getInstance();
    ASSERT_EQ(ui->currentUi()->model(), hud);
    send("Event", "Menu Jump");
    // The result is checked only after 120 frames, which leaves time for the HUD to give way to
    // the Pause screen.
    frames(120);
    EXPECT_EQ(ui->currentUi()->model()->name(), "Pause");
    EXPECT_TRUE(world->isPaused());
}

TEST_F(WorldEvents, MenuJumpToAnotherSceneReplacesTheWorld) {
    auto event = addComponent<QVModelComponentEvent>("Event");
    leadTo(*event, *addScene("Next"));
    start();
    // Retained so the pointer stays usable for the checks after the jump replaces the world as the
    // current 3D view; it is released at the end.
    world->retain();
    send("Event", "Menu Jump");
    EXPECT_NE(QVPScreenUiController::getInstance()->current3D(), world);
    EXPECT_FALSE(world->isPaused());
    world->release();
}

TEST_F(WorldEvents, AMenuJumpWithoutAPortDoesNothing) {
    addComponent<QVModelComponentEvent>("Event");
    start();
    send("Event", "Menu Jump");
    EXPECT_EQ(QVPScreenUiController::getInstance()->current3D(), world);
    EXPECT_EQ(QVPScreenUiController::getInstance()->currentUi(), nullptr);
}

TEST_F(WorldEvents, TwoRemovesFlagTheEntityOnceAndTheWorldPurgesIt) {
    addComponent<QVModelComponentRemove>("Remove 1");
    addComponent<QVModelComponentRemove>("Remove 2");
    start();
    const std::size_t entities = world->entities().size();
    // A false into Enabled removes nothing, even after a step.
    send("Remove 1", "Enabled", false);
    world->update(kStep);
    EXPECT_EQ(world->entities().size(), entities);
    // Both removes flag the same entity, yet the count drops by exactly one at the next update.
    send("Remove 1", "Enabled");
    send("Remove 2", "Enabled");
    world->update(kStep);
    EXPECT_EQ(world->entities().size(), entities - 1);
}

TEST_F(WorldEvents, SpawnerBuildsAUnitActorWithAModelThatLeavesWithItsEntity) {
    auto unit = registered<QVModelAssetUnitActor>("Unit");
    auto spawner = addComponent<QVModelComponentSpawner>("Spawner");
    // The spawn asset is picked by the unit's id written as text.
    spawner->attributeAs<QVAttributeStringList>("Spawn Asset")->setValue(std::to_string(unit->id()), true);
    recordSpawned(*spawner);
    start();
    const int models = entityModelCount();
    // A false spawns nothing. Each true spawns one entity and sends it on Object to the sink.
    send("Spawner", "Enabled", false);
    send("Spawner", "Enabled");
    send("Spawner", "Enabled");
    EXPECT_EQ(signals, (Signals{{"Spawner", "Spawned", "entity"}, {"Spawner", "Spawned", "entity"}}));
    EXPECT_EQ(entityModelCount(), models + 2);
    auto* sinkComponent = dynamic_cast<SignalSink*>(crateEntity()->getComponentByName("Sink"));
    ASSERT_EQ(sinkComponent->entities.size(), 2u);
    QVEntityCc* first = sinkComponent->entities[0];
    EXPECT_NE(first, sinkComponent->entities[1]);
    EXPECT_EQ(first->getParent(), world);
    EXPECT_EQ(modelCast<QVModelEntityAsset>(first->getModel())->asset(), unit);
    world->update(kStep);
    // Removal takes effect on the next step, and the entity models are checked only after two
    // further frames.
    for (QVEntityCc* spawned : sinkComponent->entities) spawned->markRemoved();
    world->update(kStep);
    frames(2);
    EXPECT_EQ(entityModelCount(), models);
}

TEST_F(WorldEvents, SpawnerBuildsTheEntitiesOfALevelSectionEachTime) {
    auto section = registered<QVModelLevelSection>("Section");
    for (const char* name : {"a", "b", "c"}) section->appendChild(QVModel::makeModel<QVModelEntityAsset>(name, crate));
    // A component among the section's children is not built as an entity.
    section->appendChild(QVModel::makeModel<QVModelComponentRemove>("not an entity"));
    auto spawner = addComponent<QVModelComponentSpawner>("Spawner");
    spawner->attributeAs<QVAttributeStringList>("Spawn Asset")->setValue(std::to_string(section->id()), true);
    recordSpawned(*spawner);
    start();
    send("Spawner", "Enabled");
    send("Spawner", "Enabled");
    auto* sinkComponent = dynamic_cast<SignalSink*>(crateEntity()->getComponentByName("Sink"));
    std::vector<std::string> names;
    for (QVEntityCc* entity : sinkComponent->entities) names.push_back(entity->getModel()->name());
    // Each spawn builds the section's entities in child order, so two spawns give a, b, c twice.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(WorldEvents, ASpawnAssetTextThatNamesNoUnitActorSpawnsNothing) {
    auto unit = registered<QVModelAssetUnitActor>("Unit");
    auto spawner = addComponent<QVModelComponentSpawner>("Spawner");
    start();
    const int models = entityModelCount();
    const std::size_t children = world->getChildrenCount();
    // Texts that must spawn nothing: an empty one, a non-number, a very large number, the id of
    // the crate obstacle, and a space before an id offset by 1000 from the unit's.
    for (std::string text : {std::string(), std::string("abc"), std::string("99999999999"), std::to_string(crate->id()),
                             " " + std::to_string(unit->id() + 1000)}) {
        spawner->attributeAs<QVAttributeStringList>("Spawn Asset")->setValue(text, true);
        send("Spawner", "Enabled");
        EXPECT_EQ(entityModelCount(), models) << text;
        EXPECT_EQ(world->getChildrenCount(), children) << text;
    }
}
