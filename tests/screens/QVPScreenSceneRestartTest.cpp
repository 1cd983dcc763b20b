/*
 * Tests how the world screen restarts a run. resetWorld picks its starting section from the
 * navigation destination or from a saved checkpoint, creates sections ahead up to a horizon, and
 * restores the camera, characters and scores. It also clears creation work and pause left over
 * from the previous run. Later tests cover power-up lookups, killing visible enemies, rebuilding a
 * jointed body at a teleport exit, exit rotations, teleport groups and refills of power-up stock.
 * Each test adds sections and objects to the model, calls makeWorld, then drives the world and
 * checks its state and the log lines captured by LogCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "World2DTestSupport.h"
#include "app/QVCheckpointRecord.h"
#include "app/QVScoreRecord.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/QVModelLinker.h"
#include "model/references/QVAttributeObject.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetTeleport.h"
#include "objects/QVPObjectAssetUnit.h"
#include "support/LogCapture.h"

namespace {

class WorldRestart : public World2DTest {
protected:
    // The checkpoint and score tables are emptied before the base teardown so a checkpoint or
    // score saved by one test cannot shape the next test's restart.
    void TearDown() override {
        checkpointTable().clear();
        scoreTable().clear();
        World2DTest::TearDown();
    }

    // Created objects sit under the game-field camera tagged with their model id, so this returns
    // null when the object was never made or has been removed.
    engine::Node* fieldObjectTagged(const QVModel& model) const {
        return world->gameFieldCamera()->getChildByTag(static_cast<int>(model.id()));
    }

    // rfind(prefix, 0) == 0 is a starts-with test: the prefix "add level section" matches "add
    // level section: 7" but not a line that only contains it later on.
    static int count(const LogCapture& log, const std::string& prefix) {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    // Joins a and b with an "Axle" linker of speed 2 and torque 50. The linker is appended to the
    // section so that building the section also builds the joint.
    std::shared_ptr<QVModelLinker> addLinker(QVModel& section, const std::shared_ptr<QVModelObject>& a,
                                             const std::shared_ptr<QVModelObject>& b) {
        auto linker = registered<QVModelLinker>("Axle");
        linker->objectAAttribute()->setModel(a);
        linker->objectBAttribute()->setModel(b);
        linker->speedAttribute()->setValue(2.0f, true);
        linker->torqueAttribute()->setValue(50.0f, true);
        section.appendChild(linker);
        return linker;
    }
};

// An enemy or friend unit whose kind, destroy type and visibility the test sets.
class TestUnit : public QVPObjectAssetUnit {
public:
    // autorelease hands the new unit to the current pool, so the caller must add it to a parent
    // before the pool is cleared.
    static TestUnit* create(const std::shared_ptr<QVModelObject>& model, int unitType, int destroyType) {
        auto* unit = new TestUnit(model);
        unit->setUnitType(unitType);
        unit->setDestroyType(destroyType);
        unit->autorelease();
        return unit;
    }

private:
    using QVPObjectAssetUnit::QVPObjectAssetUnit;
};

// A teleport of the group the test gives it.
class TestTeleport : public QVPObjectAssetTeleport {
public:
    static TestTeleport* create(const std::shared_ptr<QVModelObject>& model, float group) {
        auto* teleport = new TestTeleport(model);
        teleport->setGroupId(group);
        teleport->autorelease();
        return teleport;
    }

private:
    using QVPObjectAssetTeleport::QVPObjectAssetTeleport;
};

}  // namespace

// With no destination and no checkpoint record, resetWorld makes the first section the destination
// and logs its addition. It keeps creating until the created distance reaches a horizon of at
// least 1400, drains the creation queue and leaves the world unpaused.
TEST_F(WorldRestart, WithoutDestinationOrCheckpointSectionsAreQueuedUpTo1400Points) {
    auto first = addSection("First", 0, -1, 300);
    addSection("Next", 0, -1, 300);
    makeWorld();
    LogCapture log;
    world->resetWorld();
    EXPECT_EQ(QVPNavigationController::getInstance()->getDestinationId(), static_cast<std::int32_t>(first->id()));
    EXPECT_TRUE(log.contains("add level section: " + std::to_string(first->id())));
    EXPECT_GE(world->creationHorizon(), 1400.0f);
    EXPECT_GE(world->createdDistance(), world->creationHorizon());
    EXPECT_TRUE(world->creationQueue().empty());
    EXPECT_FALSE(world->isPaused());
}

// A destination set before the reset is created first, through the destination pass rather than
// the start pass, and its label is already on the field once resetWorld returns.
TEST_F(WorldRestart, ADestinationSectionIsQueuedFirst) {
    addSection("First", 0, -1, 300);
    auto destination = addSection("Destination", 0, -1, 300);
    addLabel(*destination, {50, 60});
    makeWorld();
    QVPNavigationController::getInstance()->setDestinationId(static_cast<std::int32_t>(destination->id()));
    LogCapture log;
    world->resetWorld();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.contains("add level section: " + std::to_string(destination->id())));
    EXPECT_TRUE(log.contains("[destinetion] updaing object creation queue"));
    EXPECT_FALSE(log.contains("[start] updaing object creation queue"));
    EXPECT_NE(fieldObjectTagged(*destination->objectList().front()), nullptr);
}

// The record holds the player position, the camera point, the distance and the section id. The
// checkpoint section is placed at the record's distance of 2000, and "Before" is placed its 500
// length behind, at 2000 − 500 = 1500.
TEST_F(WorldRestart, ACheckpointRebuildsTheSectionBeforeItAndPlacesCameraAndCharacters) {
    auto first = addSection("First", 0, 1800, 500);
    auto before = addSection("Before", 1800, -1, 500);
    auto checkpointSection = addSection("Checkpoint", 5000, -1, 500);
    checkpointRecord("Field") = {{2300, 200}, {-2000, 0}, 2000.0f, static_cast<std::int32_t>(checkpointSection->id())};
    makeWorld();
    LogCapture log;
    world->resetWorld();
    EXPECT_TRUE(log.contains("Restore Camera Positon: -2000.000000 0.000000"));
    EXPECT_FLOAT_EQ(before->placedDistance, 1500.0f) << "rebuilt behind the checkpoint";
    EXPECT_FLOAT_EQ(checkpointSection->placedDistance, 2000.0f);
    (void)first;
}

// The character is steered to the checkpoint position (350, 220) instead of its own model position
// (300, 200).
TEST_F(WorldRestart, TheCharactersAreSentToTheCheckpoint) {
    auto first = addSection("First", 0, -1, 500);
    auto asset = registered<QVModelAsset>("Runner");
    asset->ensureCollisionShape({40, 60}, engine::Vec2::ZERO);
    auto character = registered<QVModelObjectAssetCharacter>("Runner");
    character->setAsset(asset);
    character->setPosition({300, 200});
    first->appendChild(character);
    checkpointRecord("Field") = {{350, 220}, {0, 0}, 0.0f, static_cast<std::int32_t>(first->id())};
    makeWorld();
    world->resetWorld();
    const auto& characters = QVPInputController::getInstance()->getCharacters();
    ASSERT_FALSE(characters.empty());
    auto* runner = dynamic_cast<QVPObjectAssetCharacter*>(characters.front());
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->controlTarget(), engine::Vec2(350, 220));
}

// A record whose position is (0, 0) counts as no checkpoint even though its camera point and
// distance are filled in: the camera is neither restored nor moved.
TEST_F(WorldRestart, ACheckpointAtTheOriginCountsAsNone) {
    addSection("First", 0, -1, 500);
    checkpointRecord("Field") = {{0, 0}, {-2000, 0}, 2000.0f, 1};
    makeWorld();
    LogCapture log;
    world->resetWorld();
    EXPECT_EQ(count(log, "Restore Camera Positon"), 0);
    EXPECT_EQ(world->gameFieldCamera()->getPosition(), engine::Vec2::ZERO);
}

// saveCheckpoint stores the position, a camera point and the section's placed distance, and copies
// the current score into the checkpoint counter. With the default gameplay direction, the position
// x of 800 gives a camera point of (−800, 0).
TEST_F(WorldRestart, ASavedCheckpointIsWhereTheNextRestartBegins) {
    auto first = addSection("First", 0, -1, 500);
    makeWorld();
    world->resetWorld();
    first->placedDistance = 1500.0f;
    scoreRecord("").points.current = 12;
    world->saveCheckpoint({800, 250}, static_cast<std::int32_t>(first->id()));
    const QVCheckpointRecord& record = checkpointRecord("Field");
    EXPECT_EQ(record.position, engine::Vec2(800, 250));
    EXPECT_NEAR(record.secondPoint.x, -800.0f, 1e-2f) << "the camera takes the distance along the gameplay direction";
    EXPECT_NEAR(record.secondPoint.y, 0.0f, 1e-2f);
    EXPECT_FLOAT_EQ(record.value, 1500.0f);
    EXPECT_EQ(scoreRecord("").points.checkpointCounter().current, 12);
    scoreRecord("").points.current = 40;
    LogCapture log;
    world->resetWorld();
    // The prefix "-8" matches the logged "-800.000000", so this checks that the camera is restored
    // exactly once, to the saved point.
    EXPECT_EQ(count(log, "Restore Camera Positon: -8"), 1);
    EXPECT_EQ(scoreRecord("").points.current, 12) << "the scores start from the checkpoint's";
    // The restart button drops the checkpoint: the record's position returns to zero and the
    // camera to the origin.
    world->onRestartButton(nullptr);
    EXPECT_EQ(checkpointRecord("Field").position, engine::Vec2::ZERO);
    EXPECT_EQ(world->gameFieldCamera()->getPosition(), engine::Vec2::ZERO);
}

// The long section starts at 1e9, so it never becomes eligible again. Its 45 labels are more than
// one creation call makes, so it is still only partly built when resetWorld runs, and the reset
// must empty the queue and remove the labels already made.
TEST_F(WorldRestart, ASectionStillInCreationLeavesNothingInTheNewRun) {
    addSection("First", 0, -1, 500);
    auto longSection = addSection("Long", 1e9f, -1, 500);
    for (int i = 0; i < 45; ++i) addLabel(*longSection);
    makeWorld();
    world->addLevelSection(longSection, 0.0f);
    ASSERT_FALSE(world->updateObjectCreationQueue()) << "still in creation";
    world->resetWorld();
    EXPECT_TRUE(world->creationQueue().empty());
    for (const auto& label : longSection->objectList())
        EXPECT_EQ(fieldObjectTagged(*label), nullptr) << "an object of the old run";
}

// "Only" is eligible only below a distance of 100. Once it has been placed at 0, the created
// distance is 300 and no section qualifies, so the pre-run stops short of the horizon after a
// single addition.
TEST_F(WorldRestart, ThePreRunStopsWhenAPassAddsNoSection) {
    auto only = addSection("Only", 0, 100, 300);
    makeWorld();
    LogCapture log;
    world->resetWorld();
    EXPECT_FLOAT_EQ(world->createdDistance(), 300.0f) << "nothing is eligible beyond 100";
    EXPECT_EQ(count(log, "add level section"), 1);
    EXPECT_TRUE(log.contains("add level section: " + std::to_string(only->id())));
}

// A pause requested before the restart must not come back on the first frame after it.
TEST_F(WorldRestart, APauseWishDoesNotOutliveARestart) {
    addSection("First", 0, -1, 500);
    makeWorld();
    world->setPaused(true);
    world->resetWorld();
    world->update(1.0f / 60.0f);
    EXPECT_FALSE(world->isPaused());
}

// --- Power-up services ---

TEST_F(WorldRestart, CollectedPowerupsAreFoundByKindAndEnemiesOnScreenDie) {
    // Objects made with createObject count as collected only once triggered. Lookup is by kind,
    // and the second argument excludes one object, so the untriggered magnet a is never returned.
    auto section = addSection("First", 0, -1, 500);
    auto magnet = addBox(*section, {100, 100}, "kPowerupMagnet");
    auto shield = addBox(*section, {200, 100}, "kPowerupShield");
    makeWorld();
    auto* a = world->createObject(magnet, 0, engine::Vec2::ZERO, false);
    auto* b = world->createObject(magnet, 0, engine::Vec2::ZERO, false);
    auto* c = world->createObject(shield, 0, engine::Vec2::ZERO, false);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(world->findCollectedPowerup("kPowerupMagnet", nullptr), nullptr) << "none collected yet";
    b->setState(QVPObject::kTriggered);
    c->setState(QVPObject::kTriggered);
    EXPECT_EQ(world->findCollectedPowerup("kPowerupMagnet", nullptr), b);
    EXPECT_EQ(world->findCollectedPowerup("kPowerupMagnet", b), nullptr) << "the excluded one";
    EXPECT_EQ(world->findCollectedPowerup("kPowerupShield", nullptr), c);

    struct Case {
        int unitType;
        int destroyType;
        bool visible;
        bool dies;
    };
    // Only the first case, unit type 2 with destroy type 1 and visible, is expected to die:
    // changing any one of the three fields keeps the unit alive.
    const Case cases[] = {{2, 1, true, true}, {1, 1, true, false}, {2, 0, true, false}, {2, 1, false, false}};
    std::vector<QVPObject*> units;
    for (const Case& u : cases) {
        TestUnit* unit = TestUnit::create(magnet, u.unitType, u.destroyType);
        unit->setVisible(u.visible);
        world->gameFieldCamera()->addChild(unit);
        units.push_back(unit);
    }
    world->destroyVisibleEnemies();
    // A unit without a death animation is removed as soon as it dies.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int state = units[i]->state();
        EXPECT_EQ(state == QVPObject::kDying || state == QVPObject::kRemoved, cases[i].dies) << i;
    }
}

// --- Re-creation ---

TEST_F(WorldRestart, ABodyWithTwoWheelsIsRebuiltAtTheExitAndJoinedAgain) {
    // The car crate is linked to two wheel crates by axles. A teleport queues one pending object,
    // and processing it rebuilds the car with both joints. The car moves from (100, 100) to (500,
    // 300), a shift of (+400, +200), so the front wheel is expected at (530, 280) and the back
    // wheel at (470, 280).
    auto section = addSection("Garage", 0, -1, 500);
    auto car = addCrate(*section, {100, 100});
    auto front = addCrate(*section, {130, 80});
    auto back = addCrate(*section, {70, 80});
    addLinker(*section, car, front);
    addLinker(*section, car, back);
    makeWorld();
    QVPObjectAsset* original = world->createObject(car, 0, engine::Vec2::ZERO, false);
    ASSERT_TRUE(original && original->body());
    original->body()->SetLinearDamping(0.4f);
    const int joints = world->getPhysicsWorld()->GetJointCount();
    world->requestTeleport(original, nullptr, {500, 300}, 0.0f);
    EXPECT_EQ(world->pendingObjects().size(), 1u);
    LogCapture log;
    world->processSpawnRequests();
    EXPECT_TRUE(world->pendingObjects().empty());
    EXPECT_EQ(world->getPhysicsWorld()->GetJointCount(), joints + 2);
    // No "Created motor at" line may be logged while the copy's joints are made.
    EXPECT_EQ(count(log, "Created motor at"), 0);
    QVPObjectAsset* copy = nullptr;
    int wheels = 0;
    for (engine::Node* child : world->gameFieldCamera()->getChildren()) {
        if (child->getTag() == static_cast<int>(car->id()) && child != original) copy = dynamic_cast<QVPObjectAsset*>(child);
        if (child->getTag() == static_cast<int>(front->id()) && child->getPosition() == engine::Vec2(530, 280)) ++wheels;
        if (child->getTag() == static_cast<int>(back->id()) && child->getPosition() == engine::Vec2(470, 280)) ++wheels;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(500, 300));
    EXPECT_FLOAT_EQ(copy->body()->GetLinearDamping(), 0.4f) << "the damping is carried";
    EXPECT_EQ(wheels, 2) << "both wheels, shifted as the body";
}

// The object takes the exit's position and rotation with unit scale. std::remainder compares the
// turns modulo 360, so a result of 270 still passes for −90.
TEST_F(WorldRestart, AnExitTurnedByAQuarterOrAHalfGivesThoseExactTurns) {
    auto section = addSection("Garage", 0, -1, 500);
    auto box = addBox(*section, {0, 0});
    makeWorld();
    for (float turn : {90.0f, 180.0f, -90.0f, 45.0f}) {
        engine::Node* exit = engine::Node::create();
        exit->setPosition(200, 100);
        exit->setRotation(turn);
        QVPObjectAsset* made = world->createObjectInParentSpace(box, exit, engine::Vec2::ZERO, 0.0f);
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(std::remainder(made->getRotation() - turn, 360.0f), 0.0f, 1e-3f) << turn;
        EXPECT_NEAR(made->getPosition().x, 200.0f, 1e-3f);
        EXPECT_NEAR(made->getPosition().y, 100.0f, 1e-3f);
        EXPECT_NEAR(made->getScaleX(), 1.0f, 1e-5f);
    }
    // With no parent node, the given position and rotation are used as they are.
    QVPObjectAsset* placed = world->createObjectInParentSpace(box, nullptr, {30, 40}, 15.0f);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getPosition(), engine::Vec2(30, 40));
    EXPECT_FLOAT_EQ(placed->getRotation(), 15.0f);
}

// The group must match exactly, so 2.5 is not in group 2, and matches come back in the camera's
// child order. An unknown group gives an empty vector.
TEST_F(WorldRestart, TeleportsAreFoundByTheirExactGroupInChildOrder) {
    auto section = addSection("Garage", 0, -1, 500);
    auto box = addBox(*section, {0, 0});
    makeWorld();
    engine::Node* camera = world->gameFieldCamera();
    TestTeleport* first = TestTeleport::create(box, 2.0f);
    TestTeleport* other = TestTeleport::create(box, 2.5f);
    TestTeleport* second = TestTeleport::create(box, 2.0f);
    for (TestTeleport* teleport : {first, other, second}) camera->addChild(teleport);
    EXPECT_EQ(world->teleportsInGroup(2.0f), (std::vector<QVPObjectAsset*>{first, second}));
    EXPECT_EQ(world->teleportsInGroup(2.5f), (std::vector<QVPObjectAsset*>{other}));
    EXPECT_TRUE(world->teleportsInGroup(3.0f).empty());
}

// A Max Refill of 3.7 raises a stock of 1 to 3 but leaves a stock of 5 at 5. Nothing is refilled
// when Refill At Start is off or the button is on no screen.
TEST_F(WorldRestart, PowerupStocksOfButtonsOnScreensAreRefilledAtStart) {
    addSection("First", 0, -1, 500);
    auto asset = registered<QVModelAssetPowerup>("Shield");
    auto hud = addScreen("HUD", "HUD");
    struct Case {
        bool refill;
        bool onScreen;
        std::int32_t before, after;
    };
    const Case cases[] = {{true, true, 1, 3}, {true, true, 5, 5}, {false, true, 1, 1}, {true, false, 1, 1}};
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    makeWorld();
    for (const Case& c : cases) {
        auto button = registered<QVModelObjectButtonPowerup>("Shield Button");
        button->powerupSelection()->setValue(std::to_string(asset->id()), true);
        button->attributeAs<QVAttributeFloat>("Max Refill")->setValue(3.7f, true);
        button->attributeAs<QVAttributeBool>("Refill At Start")->setValue(c.refill, true);
        if (c.onScreen) hud->appendChild(button);
        settings->setInventoryCount(asset, c.before);
        world->resetWorld();
        EXPECT_EQ(settings->getInventoryCount(asset), c.after) << c.refill << c.onScreen << c.before;
        // Each case removes its button from the screen and from the model so the next reset sees
        // only the next case's button.
        if (c.onScreen) hud->eraseChild(button);
        controller->removeModel(button);
    }
}

// The destination is an initial section of another screen scene, so resetting this world makes
// none of its characters.
TEST_F(WorldRestart, ADestinationInAnotherWorldBringsNoneOfItsCharacters) {
    addSection("First", 0, -1, 500);
    auto asset = registered<QVModelAsset>("Runner");
    asset->ensureCollisionShape({40, 60}, engine::Vec2::ZERO);
    auto character = registered<QVModelObjectAssetCharacter>("Runner");
    character->setAsset(asset);
    auto elsewhere = registered<QVModelLevelSection>("Elsewhere");
    elsewhere->initSectionAttribute()->setValue(true, true);
    elsewhere->appendChild(character);
    registered<QVModelScreenScene>("Other")->appendChild(elsewhere);
    makeWorld();
    QVPNavigationController::getInstance()->setDestinationId(static_cast<std::int32_t>(elsewhere->id()));
    world->resetWorld();
    EXPECT_TRUE(QVPInputController::getInstance()->getCharacters().empty());
}
