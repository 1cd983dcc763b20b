/*
 * Tests how an asset object builds its physics body, deals contact damage, switches state
 * animations and their fixtures, moves, sleeps and runs listeners, all against the fixture's
 * shared world. Each test builds assets with TestAsset::create from placedAsset models, then calls
 * initPhysics to make a body and drives update, setState or beginContact by hand. Positions are in
 * points and bodies in metres, and the expectations read 20 points as 1 metre, so a 40-point
 * square has a half width of 1.0. Several tests run a table of cases through one loop and tag each
 * failure with the case's name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectTestSupport.h"
#include "components/QVComponentHealth.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPAnimationObject.h"

namespace {

class QVPObjectAssetTest : public ObjectTest {
protected:
    // The first fixture's polygon half width in metres.
    static float fixtureHalfWidth(const b2Body* body) {
        // The cast is unchecked, so the first fixture must hold a polygon. The largest vertex x of
        // a shape centred on the body is its half width: a 40-point square has vertices at ±1, so
        // the result is 1.0.
        auto* shape = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        float extent = 0.0f;
        for (int i = 0; i < shape->m_count; ++i) extent = std::max(extent, shape->m_vertices[i].x);
        return extent;
    }
    // A polygon model holding one side-by-side square at no offset, used below as the fixture
    // shape of a state animation.
    std::shared_ptr<QVModelPolygon> square(float side) {
        auto polygon = QVModel::makeModel<QVModelPolygon>("Square");
        polygon->addDefaultShape({side, side}, engine::Vec2::ZERO);
        return polygon;
    }
    // A state animation node built from an empty animation model, with null and false for the
    // trailing arguments.
    QVPAnimationObject* animation() {
        return QVPAnimationObject::create(QVModel::makeModel<QVModelAnimation>("Anim"), nullptr, false);
    }
};

}  // namespace

// Each case sets scale, linear movement and skipInert before initPhysics. A linear mover gets no
// body only when skipInert is true; otherwise it gets a sensor body, as does the non-linear asset
// here. A zero scale or a zero-sized shape yields no body at all, yet physicsWorld still records
// the world in every case.
TEST_F(QVPObjectAssetTest, InitPhysicsStopsWhereThereIsNoBodyToMake) {
    struct Case {
        const char* name;
        float side;
        engine::Vec2 scale;
        bool linear;
        bool skipInert;
        bool body;
        bool sensor;
    };
    const Case cases[] = {
        {"inert and skipped", 40, {1, 1}, true, true, false, false},
        {"inert, not skipped: a sensor", 40, {1, 1}, true, false, true, true},
        {"not linear, so not inert", 40, {1, 1}, false, true, true, true},
        {"zero scale", 40, {0, 1}, false, false, false, false},
        {"no collision shape", 0, {1, 1}, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Placed at (100, 100) points, so a body that is made stands at x = 100 × 0.05 = 5 metres.
        auto model = placedAsset({100, 100}, c.side);
        TestAsset* asset = TestAsset::create(model);
        asset->setScaleX(c.scale.x);
        asset->setScaleY(c.scale.y);
        asset->setLinearMovement(c.linear);
        asset->initPhysics(&world, c.skipInert);
        ASSERT_EQ(asset->body() != nullptr, c.body) << c.name;
        EXPECT_EQ(asset->physicsWorld(), &world) << c.name;
        // Cases without a body have nothing more to check.
        if (!c.body) continue;
        b2Body* body = asset->body();
        EXPECT_EQ(body->GetFixtureList()->IsSensor(), c.sensor) << c.name;
        // The user data holds the QVPObject base pointer rather than the TestAsset pointer, so a
        // contact is mapped back through that base type.
        EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(asset)));
        EXPECT_FLOAT_EQ(body->GetPosition().x, 5.0f) << c.name;
        EXPECT_FALSE(body->IsSleepingAllowed());
    }
}

// Each case is run against a victim with and without a health component. Destroy type 1 hits
// characters and type-2 units, type 2 hits type-1 units but spares characters, type 3 hits any
// unit, and type 0 hits nothing. A character attacker hits only with power-ups, and a character
// victim with power-ups is spared. With health a hit lowers health and never marks a kill; without
// health a hit only sets kill pending.
TEST_F(QVPObjectAssetTest, ContactDamageFollowsDestroyTypesVictimBitsAndPowerups) {
    struct Case {
        const char* name;
        int attackerType;
        int attackerFlags;
        int victimFlags;
        int victimType;
        bool damageComponent;
        bool attackerPowerups;
        bool victimPowerups;
        bool hit;
    };
    const Case cases[] = {
        {"collision hits characters", 1, 2, 1, 0, false, false, false, true},
        {"collision hits units of type 2", 1, 2, 2, 2, false, false, false, true},
        {"collision spares units of type 1", 1, 2, 2, 1, false, false, false, false},
        {"enemy collision hits units of type 1", 2, 2, 2, 1, false, false, false, true},
        {"enemy collision spares characters", 2, 2, 1, 0, false, false, false, false},
        {"all collision hits units", 3, 2, 2, 0, false, false, false, true},
        {"destroy type 0 never hits", 0, 2, 1, 0, false, false, false, false},
        {"a character attacker without power-ups deals nothing", 2, 1, 2, 1, false, false, false, false},
        {"a character attacker with power-ups deals 99", 2, 1, 2, 1, false, true, false, true},
        {"a damage component decides the amount", 2, 1, 2, 1, true, false, false, true},
        {"a character victim with power-ups is spared", 1, 2, 1, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        auto attackerModel = placedAsset({0, 0});
        // Attackers flagged as characters get a character asset in place of the placed one.
        if (c.attackerFlags & QVPObject::kCharacter) {
            auto character = QVModel::makeModel<QVModelAssetCharacter>("Hero");
            attackerModel->setAsset(character);
        }
        // The damage component is appended to the attacker's asset, and its amount of 3 replaces
        // the 99 and 1 the other cases expect.
        if (c.damageComponent) {
            auto damage = QVModel::makeModel<QVModelComponentDamage>("Damage");
            damage->setDamage(3);
            attackerModel->getAsset()->appendChild(damage);
        }
        TestAsset* attacker = TestAsset::create(attackerModel);
        attacker->setDestroyType(c.attackerType);
        attacker->setTypeFlags(c.attackerFlags);
        attacker->powerups = c.attackerPowerups;
        for (bool withHealth : {false, true}) {
            TestAsset* victim = TestAsset::create(placedAsset({0, 0}));
            victim->setTypeFlags(c.victimFlags);
            victim->setDestroyType(c.victimType);
            victim->powerups = c.victimPowerups;
            // Health starts at 200, so the loss is 200 minus what remains.
            auto healthModel = QVModel::makeModel<QVModelComponentHealth>("Health");
            healthModel->attributeAs<QVAttributeFloat>("Health")->setValue(200.0f, true);
            auto* health = new QVComponentHealth;
            health->init(healthModel);
            if (withHealth) victim->addComponent(health);
            // The test's reference is dropped here; health is read afterwards only in the branch
            // where the victim was given it.
            health->release();
            QVPObjectAsset::applyContactDamage(attacker, victim);
            if (withHealth) {
                // Worked: a miss gives 0; a hit gives 3 with a damage component, else 99 for an
                // attacker with flag bit 1, else 1.
                int expected = !c.hit ? 0 : c.damageComponent ? 3 : (c.attackerFlags & 1) ? 99 : 1;
                EXPECT_EQ(200 - health->health(), expected) << c.name;
                EXPECT_FALSE(victim->isKillPending()) << c.name;
            } else {
                EXPECT_EQ(victim->isKillPending(), c.hit) << c.name;
            }
        }
    }
}

// Setting kill pending leaves the state at kIdle; only the next update moves the asset to kDying
// and clears the flag.
TEST_F(QVPObjectAssetTest, KillPendingEntersStateFourAtTheEndOfTheNextUpdate) {
    TestAsset* victim = TestAsset::create(placedAsset({0, 0}));
    victim->initPhysics(&world, false);
    victim->setKillPending(true);
    EXPECT_EQ(victim->state(), QVPObject::kIdle);
    victim->update(0.0f);
    EXPECT_EQ(victim->state(), QVPObject::kDying);
    EXPECT_FALSE(victim->isKillPending());
}

// The current state animation belongs to the lowest-numbered state with entries. Its shape
// replaces the body's fixture at the same scale as the asset's own: 80 points gives a half width
// of 2, and 120 gives 3. Nodes of the other states are hidden. With no state animations left, the
// asset's own shape returns as the only fixture.
TEST_F(QVPObjectAssetTest, StateAnimationsPickTheLowestStateAndReplaceTheFixture) {
    TestAsset* asset = TestAsset::create(placedAsset({0, 0}, 40.0f));
    asset->initPhysics(&world, false);
    ASSERT_NE(asset->body(), nullptr);
    EXPECT_NEAR(fixtureHalfWidth(asset->body()), 1.0f, 1e-4f);

    QVPAnimationObject* jump = animation();
    auto jumpShape = square(80.0f);
    asset->addStateAnimation(3, jump, jumpShape);
    EXPECT_EQ(asset->currentStateAnimation()->node, jump);
    EXPECT_NEAR(fixtureHalfWidth(asset->body()), 2.0f, 1e-4f);

    QVPAnimationObject* move = animation();
    auto moveShape = square(120.0f);
    asset->addStateAnimation(1, move, moveShape);
    EXPECT_EQ(asset->currentStateAnimation()->node, move);
    EXPECT_FALSE(jump->isVisible());
    EXPECT_NEAR(fixtureHalfWidth(asset->body()), 3.0f, 1e-4f);

    QVPAnimationObject* death = animation();
    // State 4 is above state 1, so adding it changes neither the current node nor the fixture, and
    // its node stays hidden.
    asset->addStateAnimation(4, death, nullptr);
    EXPECT_EQ(asset->currentStateAnimation()->node, move);
    EXPECT_FALSE(death->isVisible());

    QVPAnimationObject* idle = animation();
    asset->addStateAnimation(0, idle, nullptr);
    asset->removeStateAnimation(0, idle, nullptr);
    // Of states 1 to 4, the lowest that has entries: state 1.
    EXPECT_EQ(asset->currentStateAnimation()->node, move);
    EXPECT_NEAR(fixtureHalfWidth(asset->body()), 3.0f, 1e-4f);

    // Removing state 1 falls back to state 3 and its 80-point shape.
    asset->removeStateAnimation(1, move, moveShape);
    EXPECT_EQ(asset->currentStateAnimation()->node, jump);
    EXPECT_NEAR(fixtureHalfWidth(asset->body()), 2.0f, 1e-4f);
    asset->removeStateAnimation(3, jump, jumpShape);
    asset->removeStateAnimation(4, death, nullptr);
    EXPECT_EQ(asset->currentStateAnimation(), nullptr);
    EXPECT_NEAR(fixtureHalfWidth(asset->body()), 1.0f, 1e-4f) << "the asset's own shape again";
    // The swaps replace the fixture rather than adding more, so one fixture is left.
    EXPECT_EQ(asset->body()->GetFixtureList()->GetNext(), nullptr);
}

// For a character, a state shape becomes a solid fixture with category 2, mask 1 and group -1. In
// Box2D a negative group keeps fixtures of that group from colliding with each other.
TEST_F(QVPObjectAssetTest, CharactersGetSolidFilteredFixturesFromStateShapes) {
    TestAsset* asset = TestAsset::create(placedAsset({0, 0}));
    asset->setTypeFlags(QVPObject::kCharacter);
    asset->initPhysics(&world, false);
    asset->addStateAnimation(1, nullptr, square(60.0f));
    const b2Fixture* fixture = asset->body()->GetFixtureList();
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 2);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 1);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
}

// Velocity 2 moves the asset 2 × 32 = 64 points a second. The collision kind ensures initPhysics
// makes a body even with skipInert, and the test makes that body kinematic by hand. The asset 2000
// points ahead along +x does not wake during the run.
TEST_F(QVPObjectAssetTest, LinearMoverTravelsAtVelocityTimesThirtyTwoOnceAwake) {
    TestAsset* mover = TestAsset::create(placedAsset({0, 0}));
    mover->setCollisionKind(1);
    mover->setLinearMovement(true);
    mover->setVelocity({2.0f, 0.0f});
    mover->initPhysics(&world, true);
    ASSERT_NE(mover->body(), nullptr);
    mover->body()->SetType(b2_kinematicBody);
    // Focus at the origin, direction +x: an object 2000 points ahead stays asleep.
    TestAsset* far = TestAsset::create(placedAsset({2000, 0}));
    far->setCollisionKind(1);
    far->initPhysics(&world, true);
    const float dt = 1.0f / 60.0f;
    // Sixty frames of one sixtieth of a second; each update drives the bodies and each step moves
    // them.
    for (int frame = 0; frame < 60; ++frame) {
        mover->update(dt);
        far->update(dt);
        world.Step(dt, 8, 3);
    }
    mover->update(dt);
    EXPECT_TRUE(mover->isAwake());
    EXPECT_FALSE(far->isAwake());
    // One second at 64 points a second, within a frame's slack.
    EXPECT_NEAR(mover->getPositionX(), 64.0f, 1.5f);
    // Sixty-one updates count toward the distance: 61 × 64 / 60 ≈ 65.07 points.
    EXPECT_NEAR(mover->travelledDistance(), 61 * 2.0f * 32.0f * dt, 1e-2f);
}

// With sleep mode 1 and a base sleep distance of 0, one frame of travel sends the mover to sleep.
// After that, further updates and steps leave its x where it was.
TEST_F(QVPObjectAssetTest, SleepsAfterItsSleepDistanceAndHoldsStill) {
    TestAsset* mover = TestAsset::create(placedAsset({0, 0}));
    mover->setCollisionKind(1);
    mover->setLinearMovement(true);
    mover->setVelocity({1.0f, 0.0f});
    mover->setSleepMode(1);
    mover->initPhysics(&world, true);
    mover->body()->SetType(b2_kinematicBody);
    const float dt = 1.0f / 60.0f;
    mover->update(dt);
    world.Step(dt, 8, 3);
    mover->update(dt);
    EXPECT_TRUE(mover->isAsleep()) << "the sleep distance of the base is 0";
    world.Step(dt, 8, 3);
    float x = mover->getPositionX();
    mover->update(dt);
    world.Step(dt, 8, 3);
    mover->update(dt);
    EXPECT_FLOAT_EQ(mover->getPositionX(), x);
}

// The distance is the position projected on the unit vector of the gameplay angle. At 0 it is x,
// at -90 it is y, and at 180 it is -x, so (100, 0) gives -100.
TEST_F(QVPObjectAssetTest, GameplayDistanceIsSignedAlongTheGameplayDirection) {
    struct Case {
        float angle;
        engine::Vec2 point;
        float distance;
    };
    const Case cases[] = {
        {0.0f, {300, 50}, 300.0f},
        {0.0f, {-300, 50}, -300.0f},
        {-90.0f, {500, 200}, 200.0f},  // vertical, away from x = 0
        {-90.0f, {500, -200}, -200.0f},
        {180.0f, {100, 0}, -100.0f},
    };
    for (const Case& c : cases) {
        // The angle is a process-wide singleton setting, changed for each case before its asset is
        // made.
        QVPGameplaySettings::getInstance()->setGameplayAngleDirection(c.angle);
        TestAsset* asset = TestAsset::create(placedAsset(c.point));
        EXPECT_NEAR(asset->gameplayDistance(), c.distance, 1e-2f) << c.angle;
    }
}

// Four listeners are added: two counting contact callbacks, one contact listener with a null
// callback, and one removal callback, whose addListener call returns 4. A contact with other
// raises the count once. Setting kRemoved twice runs the removal callback once, with a null other,
// and leaves no listeners.
TEST_F(QVPObjectAssetTest, ListenersRunByKindAndRemovalListenersOnceAtStateSeven) {
    TestAsset* asset = TestAsset::create(placedAsset({0, 0}));
    TestAsset* other = TestAsset::create(placedAsset({0, 0}));
    int contacts = 0, removals = 0;
    asset->addListener(QVPObjectAsset::kContactListener, other, [&](QVPObjectAsset*, QVPObject* with) {
        EXPECT_EQ(with, other);
        ++contacts;
    });
    asset->addListener(QVPObjectAsset::kContactListener, nullptr, [&](QVPObjectAsset*, QVPObject*) { ++contacts; });
    asset->addListener(QVPObjectAsset::kContactListener, other, nullptr);
    EXPECT_EQ(asset->addListener(QVPObjectAsset::kRemovalListener, other,
                                 [&](QVPObjectAsset*, QVPObject* with) {
                                     EXPECT_EQ(with, nullptr);
                                     ++removals;
                                 }),
              4);
    asset->beginContact(other, nullptr, false);
    EXPECT_EQ(contacts, 1);
    asset->setState(QVPObject::kRemoved);
    asset->setState(QVPObject::kRemoved);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(asset->listenerCount(), 0u);
}

// The extra retain keeps the asset alive across initPhysics. After release, clearing the pool
// frees it, and freeing it removes its body, dropping the world's count from 1 to 0.
TEST_F(QVPObjectAssetTest, DestroysItsBodyThroughItsWorld) {
    TestAsset* asset = TestAsset::create(placedAsset({0, 0}));
    asset->retain();
    asset->initPhysics(&world, false);
    EXPECT_EQ(world.GetBodyCount(), 1);
    asset->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(world.GetBodyCount(), 0);
}
