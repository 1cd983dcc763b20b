/*
 * Tests unit objects, the placed obstacles and spawners of a level. It covers how model texts set
 * the type, collision, destroy and wake fields, how waking sets up the body, and how spawners make
 * copies on input or at once. It also covers pending changes, one-way platforms, deaths, and
 * contacts between units, characters and unit actors that mark damage or grounding. The UnitTest
 * fixture supplies unitModel, obstacle, placedUnit, runWorld, camera and world. Spawning and actor
 * placement need a running world and are held off while a physics step runs, which two tests force
 * by calling in from a contact listener.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UnitTestSupport.h"
#include "base/QVRandom.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetUnitActor.h"
#include "screens/QVPContactListener.h"

namespace {

using Unit = QVPObjectAssetUnit;

// Calls spawn from inside the physics step, where the world is locked.
class SpawnDuringStep : public b2ContactListener {
public:
    // Holds the unit by raw pointer, so the unit must outlive the step.
    explicit SpawnDuringStep(Unit* unit) : unit_(unit) {}
    // Box2D calls BeginContact inside Step, while the world is locked against creating bodies.
    void BeginContact(b2Contact*) override { unit_->spawn(); }

private:
    Unit* unit_;
};

// A dynamic 2 by 2 metre box of density 1. Two of them placed half a metre apart overlap at once,
// so the first step reports a contact.
b2Body* dynamicBox(b2World& world, const b2Vec2& at) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = at;
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    body->CreateFixture(&box, 1.0f);
    return body;
}

// Counts only direct children of the camera flagged as spawned copies, so the spawner and other
// nodes are not counted.
size_t spawnedCopies(const engine::Node& camera) {
    size_t count = 0;
    for (const engine::Node* child : camera.getChildren()) {
        auto* object = dynamic_cast<const QVPObject*>(child);
        if (object && object->hasTypeFlag(QVPObject::kSpawnedCopy)) ++count;
    }
    return count;
}

}  // namespace

// Each object type text maps to a unit type, collision kind, destroy type and linear movement, and
// the wake text sets the wake mode. A known wake text with kDistanceBasedSleep gives sleep mode 1.
// An unknown wake text makes an inert decoration with no collision, no wake-up and sleep mode 0.
// Every unit is flagged kUnit and starts solid.
TEST_F(UnitTest, ModelTextsGiveTheUnitsFields) {
    struct Case {
        const char* objectType;
        const char* wake;
        int unitType;
        int collision;
        int destroy;
        bool linear;
        int wakeMode;
    };
    const Case cases[] = {
        {"kPlatformObjectType", "kNoWakeup", Unit::kPlatform, 1, 0, true, Unit::kNoWakeup},
        {"kEnemyObjectType", "kTimeBasedWakeup", Unit::kEnemy, 1, 1, true, Unit::kTimeBasedWakeup},
        {"kDecorationObjectType", "kCollisionBasedWakeup", Unit::kDecoration, 0, 0, true, Unit::kCollisionBasedWakeup},
        {"kBulletCharacterObjectType", "kNoWakeup", Unit::kNoUnitType, 0, 2, true, Unit::kNoWakeup},
        {"kPhysicsObjectType", "kNoWakeup", Unit::kNoUnitType, 1, 0, false, Unit::kNoWakeup},
        // A wake-up rule nobody knows makes an inert decoration.
        {"kEnemyObjectType", "kSometimes", Unit::kDecoration, 0, 0, false, Unit::kNoWakeup},
    };
    for (const Case& c : cases) {
        auto model = unitModel(c.objectType);
        setWakeRule(*model, c.wake, 100.0f, "kDistanceBasedSleep", 50.0f);
        Unit* unit = Unit::create(model);
        EXPECT_TRUE(unit->hasTypeFlag(QVPObject::kUnit)) << c.objectType;
        EXPECT_EQ(unit->unitType(), c.unitType) << c.objectType << " " << c.wake;
        EXPECT_EQ(unit->collisionKind(), c.collision) << c.objectType << " " << c.wake;
        EXPECT_EQ(unit->destroyType(), c.destroy) << c.objectType << " " << c.wake;
        EXPECT_EQ(unit->isLinearMovement(), c.linear) << c.objectType << " " << c.wake;
        EXPECT_EQ(unit->wakeMode(), c.wakeMode) << c.objectType << " " << c.wake;
        EXPECT_EQ(unit->sleepMode(), c.wake == std::string("kSometimes") ? 0 : 1) << c.wake;
        EXPECT_TRUE(unit->isSolid());
    }
}

// The unit draws three values in order: angular first, then x, then y. Each is mapped to [-1, 1]
// and scaled by its variation. Reseeding with 7 makes creation draw the same r, r1 and r2 the test
// drew; for example, r = 0.5 would give an angular speed of 3 + 0.5 × 2 = 4.
TEST_F(UnitTest, VelocitiesDrawTheirVariationFromTheGenerator) {
    auto model = unitModel("kEnemyObjectType");
    model->linearVelocityAttribute()->setValue({4.0f, 2.0f}, true);
    model->linearVelocityAttribute()->setVariableValue({1.0f, 1.0f}, true);
    model->angularVelocityAttribute()->setValue(3.0f, true);
    model->angularVelocityAttribute()->setVariableValue(2.0f, true);
    QVRandom::seed(7);
    // next() divided by kMax lies in [0, 1]; doubling it and subtracting 1 maps it to [-1, 1].
    auto draw = [] { return static_cast<float>(QVRandom::next()) / QVRandom::kMax * 2.0f - 1.0f; };
    const float r = draw(), r1 = draw(), r2 = draw();
    QVRandom::seed(7);
    Unit* unit = Unit::create(model);
    EXPECT_FLOAT_EQ(unit->angularSpeed(), 3.0f + r * 2.0f);
    EXPECT_FLOAT_EQ(unit->velocity().x, 4.0f + r1);
    EXPECT_FLOAT_EQ(unit->velocity().y, 2.0f + r2);
}

// kNoWakeup gives 3000, a time rule keeps the model's 250, and a collision rule gives -3000.
// kNoSleep gives a sleep distance of 0, while a distance rule keeps 600. Reaching kRemoved sets
// the wake distance to 3000 in every case.
TEST_F(UnitTest, WakeAndSleepDistancesFollowTheModes) {
    struct Case {
        const char* wake;
        const char* sleep;
        float wakeDistance;
        float sleepDistance;
    };
    const Case cases[] = {
        {"kNoWakeup", "kNoSleep", 3000.0f, 0.0f},
        {"kTimeBasedWakeup", "kDistanceBasedSleep", 250.0f, 600.0f},
        {"kCollisionBasedWakeup", "kNoSleep", -3000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        auto model = unitModel("kEnemyObjectType");
        setWakeRule(*model, c.wake, 250.0f, c.sleep, 600.0f);
        Unit* unit = Unit::create(model);
        EXPECT_FLOAT_EQ(unit->wakeDistance(), c.wakeDistance) << c.wake;
        EXPECT_FLOAT_EQ(unit->sleepDistance(), c.sleepDistance) << c.sleep;
        unit->setState(QVPObject::kRemoved);
        EXPECT_FLOAT_EQ(unit->wakeDistance(), 3000.0f) << "removed " << c.wake;
    }
}

// wakeUp only marks the wake as pending; the body type, bullet flag and gravity scale change at
// the next update. An enemy becomes kinematic without gravity, a bullet becomes a dynamic bullet
// body without gravity, and a physics object becomes dynamic with full gravity.
TEST_F(UnitTest, WakingSetsUpTheBodyByMovementAndDestroyType) {
    struct Case {
        const char* objectType;
        b2BodyType type;
        bool bullet;
        float gravityScale;
    };
    const Case cases[] = {
        {"kEnemyObjectType", b2_kinematicBody, false, 0.0f},
        {"kBulletCharacterObjectType", b2_dynamicBody, true, 0.0f},
        {"kPhysicsObjectType", b2_dynamicBody, false, 1.0f},
    };
    for (const Case& c : cases) {
        Unit* unit = placedUnit(unitModel(c.objectType));
        ASSERT_NE(unit->body(), nullptr) << c.objectType;
        unit->wakeUp();
        EXPECT_TRUE(unit->isWakePending()) << c.objectType;
        unit->update(0.0f);
        EXPECT_FALSE(unit->isWakePending());
        EXPECT_EQ(unit->body()->GetType(), c.type) << c.objectType;
        EXPECT_EQ(unit->body()->IsBullet(), c.bullet) << c.objectType;
        EXPECT_FLOAT_EQ(unit->body()->GetGravityScale(), c.gravityScale) << c.objectType;
    }
}

// Neither asset yields a body, so wakeUp leaves the unit asleep and setting kDying goes straight
// to kRemoved.
TEST_F(UnitTest, AUnitWithoutIdleAnimationOrShapeHasNoBodyAndNeverWakes) {
    auto shapeless = QVModel::makeModel<QVModelAssetObstacle>("Cloud");
    shapeless->setIdleAnimation(QVModel::makeModel<QVModelAnimation>("Drift"));
    for (const auto& asset : {obstacle(false), shapeless}) {
        Unit* unit = placedUnit(unitModel("kEnemyObjectType", asset));
        EXPECT_EQ(unit->body(), nullptr) << asset->name();
        unit->wakeUp();
        EXPECT_FALSE(unit->isAwake());
        unit->update(0.1f);
        unit->setState(QVPObject::kDying);
        EXPECT_EQ(unit->state(), QVPObject::kRemoved);
    }
}

// Only a contact from an object flagged as a character wakes a collision-woken unit; another unit
// does not.
TEST_F(UnitTest, ACollisionWokenUnitWakesOnlyWhenACharacterTouchesIt) {
    auto model = unitModel("kPlatformObjectType");
    setWakeRule(*model, "kCollisionBasedWakeup", 0.0f);
    Unit* unit = placedUnit(model);
    TestAsset* other = TestAsset::create(placedAsset({0, 0}));
    other->setTypeFlags(QVPObject::kUnit);
    unit->beginContact(other, nullptr, false);
    EXPECT_FALSE(unit->isAwake());
    other->setTypeFlags(QVPObject::kCharacter);
    unit->beginContact(other, nullptr, false);
    EXPECT_TRUE(unit->isAwake());
}

// A permanent spawner is pressed from the start, while shooting and jumping spawners follow their
// input action as long as the unit is a character part. Only the non-reset kind does not restart
// on a press. While it is a character part its idle node is hidden. Once it stops being one, the
// idle node shows again and input no longer presses the trigger.
TEST_F(UnitTest, SpawnActionsDecideWhatPressesTheTrigger) {
    struct Case {
        const char* action;
        int pressed;           // the input action pressed, 0 for none
        bool triggerAtOnce;    // pressed for good without any input
        bool restartsOnPress;
    };
    const Case cases[] = {
        {"kPermanentSpawning", 0, true, true},
        {"kShootingSpawning", Unit::kShootAction, false, true},
        {"kJumpingSpawning", Unit::kJumpAction, false, true},
        {"kNonResetShootingSpawning", Unit::kShootAction, false, false},
    };
    QVPInputController* input = QVPInputController::getInstance();
    for (const Case& c : cases) {
        auto model = unitModel("kDecorationObjectType");
        model->setSpawnerEnabled(true);
        model->setSpawnAction(c.action);
        Unit* unit = Unit::create(model);
        unit->setCharacterPart(true);
        EXPECT_EQ(unit->isSpawnTriggerPressed(), c.triggerAtOnce) << c.action;
        EXPECT_EQ(unit->restartsOnPress(), c.restartsOnPress) << c.action;
        EXPECT_FALSE(unit->idleNode()->isVisible()) << "a spawner shows nothing itself";
        if (c.pressed) {
            input->pressAction(c.pressed, nullptr);
            EXPECT_TRUE(unit->isSpawnTriggerPressed()) << c.action;
            input->releaseAction(c.pressed, nullptr);
            EXPECT_FALSE(unit->isSpawnTriggerPressed()) << c.action;
        }
        unit->setCharacterPart(false);
        EXPECT_TRUE(unit->idleNode()->isVisible());
        if (c.pressed) {
            input->pressAction(c.pressed, nullptr);
            EXPECT_FALSE(unit->isSpawnTriggerPressed()) << "unregistered " << c.action;
            input->releaseAction(c.pressed, nullptr);
        }
    }
}

// With rate 0.25, the press makes the first copy at once. After 0.15 + 0.15 = 0.3 s held there is
// still one copy, and the second appears at the following update. After a 0.05 s release and a
// second press, a shooting spawner restarts and fires at once for 3 copies, while the non-reset
// kind keeps its timer and stays at 2.
TEST_F(UnitTest, AShootingSpawnerFiresOnPressThenByItsRateWhileHeld) {
    runWorld();
    struct Case {
        const char* action;
        int copiesAfterSecondPress;
    };
    // Pressed, held 0.3 s (rate 0.25: a second copy), released, pressed again.
    const Case cases[] = {{"kShootingSpawning", 3}, {"kNonResetShootingSpawning", 2}};
    for (const Case& c : cases) {
        // Clears copies left by the previous case.
        camera->removeAllChildren();
        auto model = unitModel("kDecorationObjectType");
        model->setSpawnerEnabled(true);
        model->setSpawnAction(c.action);
        model->setSpawnRate(0.25f);
        Unit* spawner = placedUnit(model);
        spawner->wakeUp();
        QVPInputController* input = QVPInputController::getInstance();
        input->pressAction(Unit::kShootAction, nullptr);
        spawner->update(0.0f);
        EXPECT_EQ(spawnedCopies(*camera), 1u) << c.action;
        spawner->update(0.15f);
        spawner->update(0.15f);
        EXPECT_EQ(spawnedCopies(*camera), 1u) << c.action;
        spawner->update(0.0f);
        EXPECT_EQ(spawnedCopies(*camera), 2u) << c.action;
        input->releaseAction(Unit::kShootAction, nullptr);
        spawner->update(0.05f);
        input->pressAction(Unit::kShootAction, nullptr);
        spawner->update(0.0f);
        EXPECT_EQ(spawnedCopies(*camera), static_cast<size_t>(c.copiesAfterSecondPress)) << c.action;
        input->releaseAction(Unit::kShootAction, nullptr);
    }
}

// A permanent spawner makes one copy at its first awake update. The copy stands at the spawner's
// own (300, 200) and takes z depth 4 as its z order. It is awake, is not a character part, and has
// a solid fixture while the spawner's is a sensor. Once hidden, the copy is removed but the
// spawner stays idle.
TEST_F(UnitTest, ASpawnedCopyIsAWokenUnitAtTheSpawnerWithItsSpawnerOff) {
    runWorld();
    auto model = unitModel("kEnemyObjectType");
    model->setSpawnerEnabled(true);
    model->setSpawnAction("kPermanentSpawning");
    model->setPosition({300, 200});
    model->setZDepth(4);
    Unit* spawner = placedUnit(model);
    spawner->wakeUp();
    spawner->update(0.0f);
    ASSERT_EQ(spawnedCopies(*camera), 1u);
    auto* copy = dynamic_cast<Unit*>(camera->getChildren().back());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isCharacterPart());
    EXPECT_TRUE(copy->isAwake());
    EXPECT_EQ(copy->getPosition(), engine::Vec2(300, 200)) << "at the spawner, not twice its offset";
    EXPECT_EQ(copy->getLocalZOrder(), 4);
    EXPECT_FALSE(copy->body()->GetFixtureList()->IsSensor()) << "only the spawner's own fixture is a sensor";
    EXPECT_TRUE(spawner->body()->GetFixtureList()->IsSensor());
    copy->update(0.0f);
    EXPECT_EQ(copy->body()->GetType(), b2_kinematicBody);

    copy->setVisible(false);
    EXPECT_EQ(copy->state(), QVPObject::kRemoved) << "spawned copies vanish off screen";
    spawner->setVisible(false);
    EXPECT_EQ(spawner->state(), QVPObject::kIdle);
}

// Without a running world, spawn does nothing. Called inside a step, it makes no copy and leaves
// the spawn timer at or below 0, so the next call outside the step spawns at once.
TEST_F(UnitTest, NothingSpawnsWithoutARunningWorldOrWhileItsStepRuns) {
    auto model = unitModel("kDecorationObjectType");
    model->setSpawnerEnabled(true);
    model->setSpawnAction("kPermanentSpawning");
    Unit* spawner = placedUnit(model);
    spawner->spawn();
    EXPECT_EQ(spawnedCopies(*camera), 0u) << "no running world";

    runWorld();
    SpawnDuringStep listener(spawner);
    world.SetContactListener(&listener);
    dynamicBox(world, {100, 100});
    dynamicBox(world, {100.5f, 100});
    // The two overlapping boxes make Box2D call the listener, which calls spawn while the world is
    // locked.
    world.Step(1.0f / 60.0f, 8, 3);
    world.SetContactListener(nullptr);
    EXPECT_EQ(spawnedCopies(*camera), 0u) << "locked world";
    EXPECT_LE(spawner->spawnTimer(), 0.0f);
    spawner->spawn();
    EXPECT_EQ(spawnedCopies(*camera), 1u);
}

// Each axis takes a value and an operation, and a later call for an axis replaces the earlier one.
// From (100, 50) at 10 degrees, kAdd 5 gives (105, 55) and 15, and kMultiply 2 gives (200, 100)
// and 20. kReplace 0 gives the origin and 0, and kNone leaves all three as they were. The update
// applies the changes to the body and resets each to None.
TEST_F(UnitTest, PendingChangesApplyAtTheNextUpdateAndReset) {
    struct Case {
        const char* operation;
        float value;
        engine::Vec2 position;
        float rotation;
    };
    // The unit stands at (100, 50) turned by 10 degrees.
    const Case cases[] = {
        {"kAdd", 5.0f, {105, 55}, 15.0f},
        {"kMultiply", 2.0f, {200, 100}, 20.0f},
        {"kReplace", 0.0f, {0, 0}, 0.0f},
        {"kNone", 9.0f, {100, 50}, 10.0f},
    };
    for (const Case& c : cases) {
        auto model = unitModel("kPlatformObjectType");
        model->setPosition({100, 50});
        Unit* unit = placedUnit(model);
        unit->setRotation(10.0f);
        // The body angle is the negated rotation in radians, so 10 degrees becomes -10 × π / 180.
        unit->body()->SetTransform(unit->body()->GetPosition(), -10.0f * 0.017453292f);
        unit->setPendingChangeX(123.0f, "kReplace");  // the later call of an axis wins
        unit->setPendingChangeX(c.value, c.operation);
        unit->setPendingChangeY(c.value, c.operation);
        unit->setPendingChangeRotation(c.value, c.operation);
        unit->update(0.0f);
        EXPECT_EQ(unit->pendingChangeX().operation, Unit::Operation::None);
        const b2Body* body = unit->body();
        // Body positions are in metres, which is points times 0.05.
        EXPECT_NEAR(body->GetPosition().x, c.position.x * 0.05f, 1e-4f) << c.operation;
        EXPECT_NEAR(body->GetPosition().y, c.position.y * 0.05f, 1e-4f) << c.operation;
        EXPECT_NEAR(body->GetAngle(), -c.rotation * 0.017453292f, 1e-5f) << c.operation;
    }
}

TEST_F(UnitTest, OneWayPlatformsBlockOnlyContactsFromTheirSide) {
    struct Case {
        engine::Vec2 oneWay;
        engine::Vec2 direction;
        bool blocks;
    };
    const Case cases[] = {
        {{0, 1}, {0, 1}, true},      // falling onto an upward platform
        {{0, 1}, {0, -1}, false},    // jumping up through it
        {{0, 1}, {1, 0.1f}, true},
        {{-1, 0}, {-1, 0}, true},    // the left half-plane, where a window of angles would wrap
        {{-1, 0}, {-0.7f, -0.7f}, true},
        {{-1, 0}, {-0.7f, 0.7f}, true},
        {{-1, 0}, {1, 0}, false},
        {{1, 1}, {0.2f, 1}, true},
        {{-1, -1}, {-1, 0.2f}, true},
        {{1, -1}, {-1, 0.5f}, false},
        {{0, 0}, {0, -1}, true},     // no one-way vector: always solid
    };
    for (const Case& c : cases) {
        auto asset = obstacle();
        asset->getCollisionShape()->setOneWayCollisionVector(c.oneWay);
        Unit* unit = placedUnit(unitModel("kPlatformObjectType", asset));
        TestAsset* other = TestAsset::create(placedAsset({0, 0}));
        EXPECT_EQ(unit->blocksContact(other, c.direction), c.blocks)
            << c.oneWay.x << "," << c.oneWay.y << " from " << c.direction.x << "," << c.direction.y;
    }
}

// A beginContact with the last argument false leaves the pass-through list alone. With true, a
// jumper rising from below is let through, so the platform stops being solid and records the
// jumper's model id. applyLogic with that jumper makes the platform solid again and empties the
// list.
TEST_F(UnitTest, ALetThroughObjectKeepsPassingUntilApplyLogic) {
    auto asset = obstacle();
    asset->getCollisionShape()->setOneWayCollisionVector({0, 1});
    Unit* platform = placedUnit(unitModel("kPlatformObjectType", asset));
    TestAsset* jumper = TestAsset::create(placedAsset({0, -40}));
    jumper->initPhysics(&world, false);
    jumper->body()->SetType(b2_dynamicBody);
    jumper->body()->SetLinearVelocity({0, 5});  // rising from below
    platform->beginContact(jumper, nullptr, false);
    EXPECT_TRUE(platform->passThroughList().empty()) << "only the contact listener decides";
    platform->beginContact(jumper, nullptr, true);
    EXPECT_FALSE(platform->isSolid());
    ASSERT_EQ(platform->passThroughList().size(), 1u);
    EXPECT_EQ(platform->passThroughList()[0], jumper->baseModel()->id());
    EXPECT_FALSE(platform->isLogicApplied());
    platform->applyLogic(jumper, nullptr);
    EXPECT_TRUE(platform->isSolid());
    EXPECT_TRUE(platform->passThroughList().empty());
}

// In both cases the idle node leaves the unit on dying. With a death animation, the unit stays
// kDying with the death node as its child, and its fixture turns to a sensor at the next update.
// onDeathAnimationEnd then removes the unit and detaches the node. Without a death animation, the
// unit goes straight to kRemoved.
TEST_F(UnitTest, DeathPlaysTheDeathNodeOrRemovesAtOnce) {
    for (bool withAnimation : {true, false}) {
        Unit* unit = placedUnit(unitModel("kEnemyObjectType", obstacle(true, withAnimation)));
        unit->setState(QVPObject::kDying);
        EXPECT_EQ(unit->idleNode()->getParent(), nullptr) << withAnimation;
        if (!withAnimation) {
            EXPECT_EQ(unit->state(), QVPObject::kRemoved);
            continue;
        }
        EXPECT_EQ(unit->state(), QVPObject::kDying);
        EXPECT_EQ(unit->deathNode()->getParent(), unit);
        unit->update(0.0f);
        EXPECT_TRUE(unit->body()->GetFixtureList()->IsSensor()) << "a dying unit lets everything through";
        unit->onDeathAnimationEnd();
        EXPECT_EQ(unit->state(), QVPObject::kRemoved);
        EXPECT_EQ(unit->deathNode()->getParent(), nullptr);
    }
}

// An entity proxy model makes a unit actor flagged kUnit with collision kind 0. Contacts are tried
// both ways. Only an enemy with kDestroyAllCollision marks the actor for killing, and the actor
// never marks the enemy.
TEST_F(UnitTest, UnitActorsAreHarmedOnlyByUnitsThatDestroyEverything) {
    auto proxy = QVModel::makeModel<QVModelObjectEntityProxy>("Actor");
    proxy->setAsset(QVModel::makeModel<QVModelAsset>("Actor Asset"));
    struct Case {
        const char* objectType;
        const char* destroy;
        bool harmed;
    };
    const Case cases[] = {
        {"kEnemyObjectType", "kDestroyNo", false},
        {"kEnemyObjectType", "kDestroyCollision", false},
        {"kEnemyObjectType", "kDestroyEnemyCollision", false},
        {"kEnemyObjectType", "kDestroyAllCollision", true},
    };
    for (const Case& c : cases) {
        QVPObjectAsset* actor = QVPObjectAsset::create(proxy);
        ASSERT_NE(dynamic_cast<QVPObjectAssetUnitActor*>(actor), nullptr);
        EXPECT_EQ(actor->typeFlags(), QVPObject::kUnit);
        EXPECT_EQ(actor->collisionKind(), 0);
        auto model = unitModel(c.objectType);
        model->setDestroyType(c.destroy);
        Unit* enemy = placedUnit(model);
        enemy->beginContact(actor, nullptr, true);
        actor->beginContact(enemy, nullptr, true);
        EXPECT_EQ(actor->isKillPending(), c.harmed) << c.destroy;
        EXPECT_FALSE(enemy->isKillPending()) << c.destroy;
    }
}

// A contact marks nothing on a hidden victim or a dying one; once the victim is visible and idle
// again, the same contact marks it.
TEST_F(UnitTest, HiddenObjectsAndDyingOnesMakeNoContact) {
    auto model = unitModel("kEnemyObjectType");
    Unit* enemy = placedUnit(model);
    TestAsset* victim = TestAsset::create(placedAsset({0, 0}));
    victim->setTypeFlags(QVPObject::kCharacter);
    victim->setVisible(false);
    enemy->beginContact(victim, nullptr, true);
    EXPECT_FALSE(victim->isKillPending());
    victim->setVisible(true);
    victim->setState(QVPObject::kDying);
    enemy->beginContact(victim, nullptr, true);
    EXPECT_FALSE(victim->isKillPending());
    victim->setState(QVPObject::kIdle);
    enemy->beginContact(victim, nullptr, true);
    EXPECT_TRUE(victim->isKillPending());
}

// A model from unitModel yields a unit, but a bare unit model with no asset set gives null from
// the factory.
TEST_F(UnitTest, TheFactoryMakesUnitsOnlyWithAnObstacle) {
    EXPECT_NE(dynamic_cast<Unit*>(QVPObjectAsset::create(unitModel("kEnemyObjectType"))), nullptr);
    auto bare = QVModel::makeModel<QVModelObjectAssetUnit>("Bare");
    EXPECT_EQ(QVPObjectAsset::create(bare), nullptr);
}

// spawnAssets places each entity proxy of the animation as a unit actor on the camera, at the
// node's position plus the proxy's: (100, 100) + (10, 20) = (110, 120). It places nothing without
// a running world or while a step runs, and places one when called outside the step.
TEST_F(UnitTest, AnimationsPlaceTheirEntityProxiesAsUnitActorsOnlyOutsideTheStep) {
    auto animation = QVModel::makeModel<QVModelAnimation>("Burst");
    auto proxy = QVModel::makeModel<QVModelObjectEntityProxy>("Shard");
    proxy->setPosition({10, 20});
    animation->appendChild(proxy);
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, false);
    node->setPosition({100, 100});
    camera->addChild(node);
    // Counts unit actors among the camera's direct children.
    auto actors = [this] {
        size_t count = 0;
        for (const engine::Node* child : camera->getChildren())
            if (dynamic_cast<const QVPObjectAssetUnitActor*>(child)) ++count;
        return count;
    };
    node->spawnAssets();
    EXPECT_EQ(actors(), 0u) << "no running world";

    runWorld();
    struct SpawnInStep : b2ContactListener {
        QVPAnimationObject* node;
        void BeginContact(b2Contact*) override { node->spawnAssets(); }
    } listener;
    listener.node = node;
    world.SetContactListener(&listener);
    dynamicBox(world, {100, 100});
    dynamicBox(world, {100.5f, 100});
    world.Step(1.0f / 60.0f, 8, 3);
    world.SetContactListener(nullptr);
    EXPECT_EQ(actors(), 0u) << "locked world";

    node->spawnAssets();
    ASSERT_EQ(actors(), 1u);
    for (engine::Node* child : camera->getChildren()) {
        if (dynamic_cast<QVPObjectAssetUnitActor*>(child)) {
            EXPECT_EQ(child->getPosition(), engine::Vec2(110, 120));
        }
    }
}

// One update of 0.5 s moves the idle animation's time by 0.5 times its speed; the duration of 10
// is longer than that advance.
TEST_F(UnitTest, TheIdleAnimationAdvancesOnceAFrame) {
    auto asset = obstacle();
    asset->getIdleAnimation()->setDuration(10.0f);
    Unit* unit = placedUnit(unitModel("kPlatformObjectType", asset));
    const float speed = asset->getIdleAnimation()->getSpeed();
    unit->update(0.5f);
    EXPECT_FLOAT_EQ(unit->idleNode()->time(), 0.5f * speed);
}

// A one-way platform pointing up lets a mover through when it rises from below and stays solid
// when the mover falls from above. Creating the platform first or second can swap which body is A
// in the contact, and with it the normal's sign, so both orders must give the same answer. A
// sensor mover has no contact points, so its velocity decides instead.
TEST_F(UnitTest, TheContactsNormalDecidesFromWhichSideAOneWayPlatformIsSolid) {
    struct Case {
        const char* name;
        float startY;
        float velocityY;
        bool platformFirst;
        bool sensor;  // touches without contact points, so without a normal
        bool passes;
    };
    const Case cases[] = {
        {"falling onto it", 45.0f, -4.0f, true, false, false},
        {"falling onto it, made second", 45.0f, -4.0f, false, false, false},
        {"rising into it", -45.0f, 4.0f, true, false, true},
        {"rising into it, made second", -45.0f, 4.0f, false, false, true},
        {"a sensor rising into it: its velocity decides", -45.0f, 4.0f, true, true, true},
        {"a sensor falling onto it", 45.0f, -4.0f, true, true, false},
    };
    for (const Case& c : cases) {
        // A local world with no gravity, so only the set velocities move the bodies; it is
        // destroyed at the end of each case.
        b2World stepped(b2Vec2(0.0f, 0.0f));
        QVPContactListener listener;
        stepped.SetContactListener(&listener);
        auto asset = obstacle();
        asset->getCollisionShape()->setOneWayCollisionVector({0, 1});
        auto makePlatform = [&] {
            Unit* platform = Unit::create(unitModel("kPlatformObjectType", asset));
            platform->initPhysics(&stepped, true);
            return platform;
        };
        auto makeMover = [&] {
            TestAsset* mover = TestAsset::create(placedAsset({0, c.startY}));
            // Collision kind 0 gives the mover the sensor case of the table.
            mover->setCollisionKind(c.sensor ? 0 : 1);
            mover->initPhysics(&stepped, false);
            mover->body()->SetType(b2_dynamicBody);
            mover->body()->SetLinearVelocity({0.0f, c.velocityY});
            return mover;
        };
        Unit* platform = c.platformFirst ? makePlatform() : nullptr;
        TestAsset* mover = makeMover();
        if (!platform) platform = makePlatform();
        // 0.25 m apart at 4 m/s: they touch within the fourth step.
        for (int i = 0; i < 8; ++i) stepped.Step(1.0f / 60.0f, 8, 3);
        EXPECT_EQ(platform->passThroughList().size(), c.passes ? 1u : 0u) << c.name;
        EXPECT_EQ(platform->isSolid(), !c.passes) << c.name;
        // Both bodies leave the world before the local world goes out of scope.
        platform->leavePhysicsWorld();
        mover->leavePhysicsWorld();
    }
}

// A part jointed to a character grounds it only when the part carries the character bit and the
// other object carries the unit bit, and applyLogic for that contact lifts it again. A wheel has
// both bits. A plain unit part, or a character as the other object, changes nothing.
TEST_F(UnitTest, APartOfACharacterSetsTheCharactersJointedToItOnAndOffTheGround) {
    constexpr int kWheel = QVPObject::kCharacter | QVPObject::kUnit;
    struct Case {
        const char* name;
        int own;
        int other;
        bool lands;
        bool liftsOnLogic;
    };
    const Case cases[] = {
        {"a wheel touching a unit", kWheel, QVPObject::kUnit, true, true},
        {"a wheel touching another wheel", kWheel, kWheel, true, true},
        {"the gun touching a unit", QVPObject::kCharacter, QVPObject::kUnit, true, true},
        {"a wheel touching a character", kWheel, QVPObject::kCharacter, false, false},
        {"a plain unit touching a unit", QVPObject::kUnit, QVPObject::kUnit, false, false},
        {"a plain unit touching a wheel", QVPObject::kUnit, kWheel, false, false},
    };
    auto heroAsset = QVModel::makeModel<QVModelAssetCharacter>("Hero");
    heroAsset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
    for (const Case& c : cases) {
        Unit* part = placedUnit(unitModel("kPlatformObjectType"));
        part->setTypeFlags(c.own);
        auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Hero");
        placed->setAsset(heroAsset);
        placed->setPosition({0, 60});
        QVPObjectAssetCharacter* hero = QVPObjectAssetCharacter::create(placed);
        hero->initPhysics(&world, false);
        b2RevoluteJointDef joint;
        // The revolute joint links the part to the hero, anchored at the part's centre.
        joint.Initialize(part->body(), hero->body(), part->body()->GetPosition());
        world.CreateJoint(&joint);
        TestAsset* other = TestAsset::create(placedAsset({0, -60}));
        other->setTypeFlags(c.other);

        part->beginContact(other, nullptr, false);
        const bool onGround = hero->controlBits() & QVPObjectAssetCharacter::kOnGroundBit;
        EXPECT_EQ(onGround, c.lands) << c.name;
        // Forced on so that lifting can be seen in every case, including those where the contact
        // did not land the hero.
        hero->setOnGround(true);
        part->applyLogic(other, nullptr);
        const bool lifted = !(hero->controlBits() & QVPObjectAssetCharacter::kOnGroundBit);
        EXPECT_EQ(lifted, c.liftsOnLogic) << c.name;
        hero->leavePhysicsWorld();
        part->leavePhysicsWorld();
    }
}

// With gravity -10 and an upward speed of 10 m/s, the jumper starts 45 points below an upward
// one-way platform. Over 180 steps, three seconds, it must be let through on the way up, then land
// and rest near y = 30 points, with the platform solid again and its list empty.
TEST_F(UnitTest, AnObjectJumpingUpThroughAOneWayPlatformLandsAndStandsOnIt) {
    b2World stepped(b2Vec2(0.0f, -10.0f));
    QVPContactListener listener;
    stepped.SetContactListener(&listener);
    auto asset = obstacle();
    asset->getCollisionShape()->setOneWayCollisionVector({0, 1});
    Unit* platform = Unit::create(unitModel("kPlatformObjectType", asset));
    platform->initPhysics(&stepped, true);
    TestAsset* jumper = TestAsset::create(placedAsset({0, -45}, 20.0f));
    jumper->setCollisionKind(1);
    jumper->initPhysics(&stepped, false);
    jumper->body()->SetType(b2_dynamicBody);
    jumper->body()->SetLinearVelocity({0.0f, 10.0f});
    bool letThrough = false;
    for (int i = 0; i < 180; ++i) {
        stepped.Step(1.0f / 60.0f, 8, 3);
        // Latches any step in which the pass-through list was not empty, since the list empties
        // again later.
        letThrough = letThrough || !platform->passThroughList().empty();
    }
    EXPECT_TRUE(letThrough) << "it rose through the platform";
    EXPECT_NEAR(jumper->body()->GetPosition().y / 0.05f, 30.0f, 1.5f) << "it stands on the platform's top";
    EXPECT_TRUE(platform->passThroughList().empty());
    EXPECT_TRUE(platform->isSolid());
    jumper->leavePhysicsWorld();
    platform->leavePhysicsWorld();
}
