/*
 * Tests the world scene's per-frame work: the fixed physics step, lag smoothing, game speed
 * bounds, the first distance step, the magnet, removal of objects that leave the field, flash and
 * shake, and per-object updates. FieldObject and CountingObject are minimal QVPObjects made
 * through autoreleasing create() factories. WorldFrame places them on the world's game field
 * camera and makes that node their world layer.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "World2DTestSupport.h"
#include "app/QVScoreRecord.h"
#include "engine/2d/Sprite.h"
#include "objects/QVPObjectAssetPowerup.h"

namespace {

// A bare object of the field, of whatever kind a test gives it.
class FieldObject : public QVPObject {
public:
    // Autoreleased, so the node it is added to keeps it alive.
    static FieldObject* create() {
        auto* object = new FieldObject();
        object->autorelease();
        return object;
    }

private:
    FieldObject() : QVPObject(nullptr) {}
};

// Counts its updates and runs during each what the test gives it.
class CountingObject : public QVPObject {
public:
    static CountingObject* create() {
        auto* object = new CountingObject();
        object->autorelease();
        return object;
    }
    // Counts first, then runs the hook, so a hook that rearranges the field has its own update
    // counted already.
    void update(float) override {
        ++updates;
        if (during) during();
    }
    int updates = 0;
    // Optional; an empty function is skipped.
    std::function<void()> during;

private:
    CountingObject() : QVPObject(nullptr) { setTypeFlags(kUnit); }
};

class WorldFrame : public World2DTest {
protected:
    // A dynamic body moving right at 1 m/s in the world's Box2D world.
    b2Body* movingBody(b2World& physics) {
        // A 1 x 1 box of density 1. In the zero-gravity reference world below, only its velocity
        // moves it, 1 unit per second of simulated time.
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.linearVelocity.Set(1.0f, 0.0f);
        b2Body* body = physics.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&box, 1.0f);
        return body;
    }

    // An object of that kind and state standing at the position in the field.
    FieldObject* placed(const engine::Vec2& position, int flags = QVPObject::kUnit, int state = QVPObject::kIdle) {
        // Defaults to an idle unit. Type, state and position are set before the object joins the
        // camera, and the world layer is set after.
        auto* object = FieldObject::create();
        object->setTypeFlags(flags);
        object->setState(state);
        object->setPosition(position);
        world->gameFieldCamera()->addChild(object);
        object->setWorldLayer(world->gameFieldCamera());
        return object;
    }
};

}  // namespace

TEST_F(WorldFrame, EveryFrameTakesExactlyOneFixedStepWhateverItsLength) {
    makeWorld();
    // Time scale 1, so each world step matches one reference step of kFixedStep.
    QVPGameplaySettings::getInstance()->setSimulationTimeScale(1.0f);
    b2World reference(b2Vec2(0.0f, 0.0f));
    b2Body* expected = movingBody(reference);
    b2Body* body = movingBody(*world->getPhysicsWorld());
    // Frames from one fixed step up to half a second, or only a millisecond, each advance the body
    // by one step. They match a reference stepped once per frame with 6 velocity and 6 position
    // iterations.
    for (float dt : {QVPScreenScene::kFixedStep, 0.1f, 0.5f, 0.001f}) {
        world->update(dt);
        reference.Step(QVPScreenScene::kFixedStep, 6, 6);
        EXPECT_FLOAT_EQ(body->GetPosition().x, expected->GetPosition().x) << "dt " << dt;
    }
    // Four frames at velocity 1 leave x at 4 x kFixedStep.
    EXPECT_NEAR(body->GetPosition().x, 4.0f * QVPScreenScene::kFixedStep, 1e-6f);
}

TEST_F(WorldFrame, TheLagSmoothsTheExcessOfSlowFramesUpToItsCap) {
    makeWorld();
    // A 0.1 s frame adds 5% of its excess over kFixedStep; the next on-time frame decays the lag
    // by a factor of 0.95.
    world->update(0.1f);
    EXPECT_NEAR(world->lag(), (0.1f - QVPScreenScene::kFixedStep) * 0.05f, 1e-7f);
    world->update(QVPScreenScene::kFixedStep);
    EXPECT_NEAR(world->lag(), (0.1f - QVPScreenScene::kFixedStep) * 0.05f * 0.95f, 1e-7f);
    // 400 five-second frames would push the lag well past the cap; it stops at kLagCap.
    for (int i = 0; i < 400; ++i) world->update(5.0f);
    EXPECT_FLOAT_EQ(world->lag(), QVPScreenScene::kLagCap);
}

TEST_F(WorldFrame, TheGameSpeedGrowsWithinItsBoundsTheMaximumWinning) {
    struct Case {
        float min, max, increase, speed, slowdown, expected;
    };
    // Each row holds the bounds, the increase, the starting speed, the game-over slowdown and the
    // speed expected after one step. In the last row 3 - 0.1 = 2.9 lies below the minimum of 5, so
    // the slowdown ignores the bounds there too.
    const Case cases[] = {
        {5, 3, 1, 0, 0, 3},       // the maximum wins over a larger minimum
        {1, 10, 2, 0, 0, 2},      // grows by its increase
        {4, 8, 0, 0, 0, 4},       // raised to the minimum
        {0, 6, 1, 6, 0, 6},       // held at the maximum
        {5, 8, 1, 0.05f, 0.1f, 0}, // after the last death it falls to 0, bounds aside
        {5, 8, 1, 3, 0.1f, 2.9f},
    };
    makeWorld();
    QVPGameplaySettings* gameplay = QVPGameplaySettings::getInstance();
    for (const Case& c : cases) {
        gameplay->setGameSpeedMin(c.min);
        gameplay->setGameSpeedMax(c.max);
        gameplay->setGameSpeedIncrease(c.increase);
        gameplay->setGameSpeed(c.speed);
        world->setGameOverSlowdown(c.slowdown);
        // Every setting is written again before each step, so the cases don't depend on their
        // order.
        world->updateObjects(QVPScreenScene::kFixedStep);
        EXPECT_NEAR(gameplay->getGameSpeed(), c.expected, 1e-5f) << c.min << " " << c.max << " " << c.speed;
    }
}

TEST_F(WorldFrame, TheFirstStepOnlyRecordsWherePlayStandsAndScoresNothing) {
    makeWorld();
    const float before = scoreRecord("Field").distance.current;
    // -FLT_MAX means no step has run yet.
    EXPECT_EQ(world->lastDistance(), -FLT_MAX);
    world->updateObjects(QVPScreenScene::kFixedStep);
    EXPECT_EQ(world->lastDistance(), 0.0f);
    // The score read after a second step still equals its value before the first.
    world->updateObjects(QVPScreenScene::kFixedStep);
    EXPECT_EQ(scoreRecord("Field").distance.current, before);
}

TEST_F(WorldFrame, TheMagnetPullsPowerupsNearTheFocusPointByAFallingShare) {
    // Three boxes at distances 200, 400 and 100 from the origin, which the comment below treats as
    // the focus point.
    auto section = addSection("Powerups");
    addBox(*section, {200, 0});
    addBox(*section, {400, 0});
    addBox(*section, {0, 100});
    makeWorld();
    world->addLevelSection(section, 0.0f);
    // The creation queue must build the objects before the magnet step can move them.
    ASSERT_TRUE(world->updateObjectCreationQueue());
    world->setMagnetActive(true);
    world->updateObjects(QVPScreenScene::kFixedStep);
    std::vector<b2Vec2> positions;
    for (engine::Node* child : world->gameFieldCamera()->getChildren())
        if (auto* object = dynamic_cast<QVPObject*>(child); object && object->body())
            positions.push_back(object->body()->GetPosition());
    ASSERT_EQ(positions.size(), 3u);
    // (1 - r / 400)^3 of the way: 1/8 from 200, nothing from 400, 27/64 from 100.
    EXPECT_NEAR(positions[0].x / 0.05f, 175.0f, 1e-3f);
    EXPECT_NEAR(positions[1].x / 0.05f, 400.0f, 1e-3f);
    EXPECT_NEAR(positions[2].y / 0.05f, 100.0f * (1.0f - 27.0f / 64.0f), 1e-3f);
}

TEST_F(WorldFrame, ObjectsBeyondTheBackOrTheSidesAreRemovedNeverThoseInFront) {
    struct Case {
        float angle, back, sides;
        engine::Vec2 position;
        bool removed;
    };
    // The window is 1136 x 640; an object is 100 x 100 around its position.
    const Case cases[] = {
        {0, 300, 550, {-400, 320}, true},     // right side 50 beyond the back edge
        {0, 300, 550, {-300, 320}, false},    // right side still within
        {0, 300, 550, {5000, 320}, false},    // the front is never tested
        {0, 300, 550, {568, -650}, true},     // top below the lower side
        {0, 300, 550, {568, 1250}, true},     // bottom above the upper side
        {0, 300, 550, {568, 1150}, false},
        {0, -1, 550, {-5000, 320}, false},    // no back test
        {0, 300, -1, {568, -5000}, false},    // no side tests
        {90, 300, 550, {568, 1330}, true},    // heading down: the back is above
        {90, 300, 550, {568, -5000}, false},  // and the front below
        {90, 300, 550, {-1000, 320}, true},   // a side is left
        {90, 300, -1, {-5000, 320}, false},
    };
    makeWorld();
    QVPGameplaySettings* gameplay = QVPGameplaySettings::getInstance();
    // Each case sets direction and thresholds, places one idle unit, checks it, then takes it off
    // the field so the cases don't pile up.
    for (const Case& c : cases) {
        gameplay->setGameplayAngleDirection(c.angle);
        gameplay->setBackDeletionThreshold(c.back);
        gameplay->setSidesDeletionThreshold(c.sides);
        FieldObject* object = placed(c.position);
        // Only the state is read; the object stays a child until removeFromParent below.
        world->checkObjectOutOfField(object);
        EXPECT_EQ(object->state() == QVPObject::kRemoved, c.removed)
            << c.angle << " (" << c.position.x << ", " << c.position.y << ")";
        object->removeFromParent();
    }
}

TEST_F(WorldFrame, BackgroundsTextsGroupsLiveCharactersAndCollectedPowerupsStay) {
    struct Case {
        int flags, state;
        bool removed;
    };
    // At x -2000 with a back threshold of 300, every object is beyond the back, so only kind and
    // state decide the outcome.
    const Case cases[] = {
        {QVPObject::kBackground, QVPObject::kIdle, false}, {QVPObject::kText, QVPObject::kIdle, false},
        {QVPObject::kGroup, QVPObject::kIdle, false},      {QVPObject::kCharacter, QVPObject::kIdle, false},
        {QVPObject::kCharacter, QVPObject::kDying, true},  {QVPObject::kPowerup, QVPObject::kTriggered, false},
        {QVPObject::kPowerup, QVPObject::kIdle, true},     {QVPObject::kUnit, QVPObject::kIdle, true},
    };
    makeWorld();
    QVPGameplaySettings::getInstance()->setGameplayAngleDirection(0.0f);
    QVPGameplaySettings::getInstance()->setBackDeletionThreshold(300.0f);
    for (const Case& c : cases) {
        FieldObject* object = placed({-2000, 320}, c.flags, c.state);
        world->checkObjectOutOfField(object);
        EXPECT_EQ(object->state() == QVPObject::kRemoved, c.removed) << c.flags << " in state " << c.state;
    }
    // An object carrying a collected power-up keeps it.
    FieldObject* carrier = placed({-2000, 320});
    // A triggered power-up as a child saves its carrier, an idle unit that would otherwise be
    // removed.
    auto* carried = FieldObject::create();
    carried->setTypeFlags(QVPObject::kPowerup);
    carried->setState(QVPObject::kTriggered);
    carrier->addChild(carried);
    world->checkObjectOutOfField(carrier);
    EXPECT_NE(carrier->state(), QVPObject::kRemoved);
}

TEST_F(WorldFrame, ObjectsLeftBehindAreRemovedFromTheFieldInTheFixedUpdate) {
    makeWorld();
    QVPGameplaySettings::getInstance()->setBackDeletionThreshold(300.0f);
    placed({-2000, 320});
    placed({500, 320});
    // One object far behind and one ahead; a single fixed update takes out only the one behind.
    const std::size_t before = world->gameFieldCamera()->getChildrenCount();
    world->updateObjects(QVPScreenScene::kFixedStep);
    EXPECT_EQ(world->gameFieldCamera()->getChildrenCount(), before - 1);
}

TEST_F(WorldFrame, FlashAndShakeOfZeroResetAtOnce) {
    makeWorld();
    world->flash(1.0f);
    // The first frame after flash(1) shows full opacity; a half-second frame lowers it to about
    // 250.
    world->update(QVPScreenScene::kFixedStep);
    EXPECT_EQ(world->flashOverlay()->getOpacity(), 255);
    world->update(0.5f);
    EXPECT_NEAR(world->flashOverlay()->getOpacity(), 250, 1);
    // Zero stops the flash and the shake at once, without waiting for a frame, and puts the
    // overlay and the scene offset back.
    world->flash(0.0f);
    EXPECT_EQ(world->flashOverlay()->getOpacity(), 0);
    world->shake(1.0f);
    world->update(QVPScreenScene::kFixedStep);
    // Two frames give the shake time to move the scene off the origin.
    world->update(QVPScreenScene::kFixedStep);
    EXPECT_NE(world->getPosition(), engine::Vec2::ZERO);
    world->shake(0.0f);
    EXPECT_EQ(world->getPosition(), engine::Vec2::ZERO);
}

TEST_F(WorldFrame, EachObjectIsUpdatedOnceThoughAnUpdateReordersAndAddsObjects) {
    makeWorld();
    engine::Node* field = world->gameFieldCamera();
    // Each object stands in the field at its z-order, with the field as its world layer.
    auto make = [field](int zOrder) {
        CountingObject* object = CountingObject::create();
        object->setPosition({500, 320});
        field->addChild(object, zOrder);
        object->setWorldLayer(field);
        return object;
    };
    std::vector<CountingObject*> objects;
    for (int z : {1, 2, 3, 4}) objects.push_back(make(z));
    CountingObject* added = nullptr;
    // As a depth-sorting group renumbers its members, and a spawner adds a copy in front.
    objects[1]->during = [&] {
        objects[0]->setLocalZOrder(10);
        objects[3]->setLocalZOrder(0);
        if (!added) added = make(-5);
    };
    // One pass updates each of the four objects once despite the reorder, and the object added in
    // front at z -5 once too.
    world->updateObjects(QVPScreenScene::kFixedStep);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->updates, 1) << i;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 1);
}
