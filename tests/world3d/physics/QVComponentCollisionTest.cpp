/*
 * Drives a collision sensor's touch tracking and signalling by calling its contact and update
 * methods directly with hand-built owner records, and once through real Bullet overlaps made with
 * StaticSphere bodies. The CollisionSignal fixture wires the sensor's "Collide" output to a
 * probe's input, so each signal becomes a line in the shared probe log that signals() counts. A
 * touch starts on the first contact from an owner not yet touching. Touches end on an update in
 * which no contact arrived. A table test pins how filter texts parse and which mask each filter
 * yields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "world3d/entities/QVEntityGroundCc.h"
#include "world3d/physics/PhysicsTestSupport.h"

namespace {

// A sensor whose "Collide" port feeds a probe on the same entity, and two body entities.
class CollisionSignal : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // The base setup can skip the test, and the remaining steps need a running world, so setup
        // stops here.
        if (IsSkipped()) return;
        auto scene = addTwoBodiesAndASensor();
        auto collision = sensorModel->firstChildOfClass<QVModelComponentCollision>();
        auto probe = probeModel("probe");
        // Each value the sensor puts on "Collide" reaches the probe, which logs it as "probe got
        // Probe In true" or "false".
        collision->attribute("Collide")->connect(addPort(*probe, "Probe In", QVBaseAttribute::kInputPort), true);
        sensorModel->appendChild(probe);
        // A subclass constructor sets withGround, and it runs before SetUp, so the ground entity
        // joins the scene before the scene starts.
        if (withGround) scene->appendChild(registered<QVModelEntityGround>("Ground"));
        world = run(scene);
        // One step runs before the components are looked up, and the lookups take them from the
        // running world's entities.
        world->update(kPhysicsTestStep);
        sensor = componentOf<QVComponentCollision>(*world, sensorModel);
        // Only the physics field is set, so each record names a body component the way a Bullet
        // user pointer would.
        firstOwner.physics = componentOf<QVComponentPhysics3D>(*world, firstModel);
        secondOwner.physics = componentOf<QVComponentPhysics3D>(*world, secondModel);
        // Signals sent while the world starts are dropped, so each test counts only its own.
        log.clear();
    }

    int signals(bool value) const {
        // Counts exact log lines, e.g. signals(true) counts each "probe got Probe In true".
        return static_cast<int>(std::count(log.begin(), log.end(), std::string("probe got Probe In ") + (value ? "true" : "false")));
    }

    bool withGround = false;
    ProbeKind kind;
    std::vector<std::string>& log = probeLog();
    QVScreenScene3D* world = nullptr;
    QVComponentCollision* sensor = nullptr;
    QVPhysicsOwner firstOwner, secondOwner;
};

TEST_F(CollisionSignal, StartsEachToucherAndEndsThemTogether) {
    ASSERT_NE(sensor, nullptr);
    ASSERT_TRUE(sensor->isEnabled());
    sensor->onContact(firstOwner);
    sensor->onContact(secondOwner);
    // A repeat contact from an owner already touching sends no new start signal, so three contacts
    // give two signals. The last collided entity stays the second rather than going back to the
    // first.
    sensor->onContact(firstOwner);
    EXPECT_EQ(signals(true), 2);
    EXPECT_EQ(sensor->lastCollidedEntity(), entityOf(*world, secondModel));
    sensor->update(kPhysicsTestStep);
    // The second leaves, the first stays: nothing ends while any contact comes.
    sensor->onContact(firstOwner);
    sensor->update(kPhysicsTestStep);
    EXPECT_EQ(signals(false), 0);
    EXPECT_EQ(sensor->touchingEntities().size(), 2u);
    // A step with no contact at all ends every touch at once: one false signal, an empty touching
    // set and no last entity.
    sensor->update(kPhysicsTestStep);
    EXPECT_EQ(signals(false), 1);
    EXPECT_TRUE(sensor->touchingEntities().empty());
    EXPECT_EQ(sensor->lastCollidedEntity(), nullptr);
}

class CollisionWithGround : public CollisionSignal {
protected:
    // Set in the constructor because the parent SetUp reads withGround.
    CollisionWithGround() { withGround = true; }
};

// The ground has no physics component; the sensor still names it as what it touched.
TEST_F(CollisionWithGround, TheGroundIsAToucherWithItsEntity) {
    ASSERT_NE(sensor, nullptr);
    QVPhysicsOwner groundOwner;
    groundOwner.ground = world->getGroundEntity();
    ASSERT_NE(groundOwner.ground, nullptr);
    // The sensor may rest on the ground already after the first step; either way it is a toucher.
    sensor->onContact(groundOwner);
    // The touching set is keyed by the ground entity taken from the record's ground field.
    EXPECT_EQ(sensor->touchingEntities().count(groundOwner.ground), 1u);
}

TEST_F(CollisionSignal, ADestroyedToucherEndsTheTouchEvenWhileOthersStay) {
    ASSERT_NE(sensor, nullptr);
    sensor->onContact(firstOwner);
    sensor->onContact(secondOwner);
    world->removeEntity(entityOf(*world, firstModel), true);
    // The autorelease pool holds the last reference until the frame ends.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // Once the removed entity is freed it leaves the touching set, and the last collided entity
    // moves to the body still touching.
    EXPECT_EQ(sensor->touchingEntities().size(), 1u);
    EXPECT_EQ(sensor->lastCollidedEntity(), entityOf(*world, secondModel));
    sensor->onContact(secondOwner);
    // The update sends one false signal for the destroyed toucher even though the second still
    // touches and stays in the set.
    sensor->update(kPhysicsTestStep);
    EXPECT_EQ(signals(false), 1);
    EXPECT_EQ(sensor->touchingEntities().size(), 1u);
}

TEST_F(CollisionSignal, DisabledSensorsIgnoreContactsAndForgetTouchers) {
    ASSERT_NE(sensor, nullptr);
    sensor->onContact(firstOwner);
    // Disabling forgets the first toucher without a false signal, and the later contact is
    // ignored, so only the earlier true signal is logged.
    sensor->setEnabled(false);
    sensor->onContact(secondOwner);
    sensor->update(kPhysicsTestStep);
    EXPECT_TRUE(sensor->touchingEntities().empty());
    EXPECT_EQ(signals(true), 1);
    EXPECT_EQ(signals(false), 0);
    // A disabled sensor's mask is 0, so no group can share a bit with it in the broadphase test.
    EXPECT_EQ(sensor->collisionMask(), 0);
}

TEST_F(CollisionSignal, ABulletContactReachesTheSensor) {
    ASSERT_NE(sensor, nullptr);
    // A static sphere carrying the first body's record joins the Bullet world, and one world
    // update must find the overlap and pass it to the sensor as a contact.
    StaticSphere body(world->getPhysicsWorld(), firstOwner, btVector3(0.5f, 0, 0), 1.0f, 1, kBodyMask);
    world->update(kPhysicsTestStep);
    EXPECT_EQ(signals(true), 1);
    EXPECT_EQ(sensor->lastCollidedEntity(), entityOf(*world, firstModel));
}

TEST_F(CollisionSignal, ASensorAimedAtAnAssetMeetsOnlyItsBodies) {
    ASSERT_NE(sensor, nullptr);
    sensor->setAffectedAsset(firstModel->asset());
    // The expected 9 is 8 | 1: bit 8 is the aimed bit the pair filter test checks, and 1 is the
    // group the test bodies use.
    EXPECT_EQ(sensor->collisionMask(), 9);
    StaticSphere other(world->getPhysicsWorld(), secondOwner, btVector3(0.5f, 0, 0), 1.0f, 1, kBodyMask);
    world->update(kPhysicsTestStep);
    // The second asset's sphere overlaps but is filtered out, so no signal comes.
    EXPECT_EQ(signals(true), 0);
    StaticSphere aimed(world->getPhysicsWorld(), firstOwner, btVector3(-0.5f, 0, 0), 1.0f, 1, kBodyMask);
    world->update(kPhysicsTestStep);
    // The other sphere is still present, so the one signal can only come from the aimed asset's
    // body.
    EXPECT_EQ(signals(true), 1);
}

struct FilterText {
    const char* text;
    std::int32_t filter;
};

TEST(CollisionFilter, TextsReadAsIntegersAndKindsMapToMasks) {
    const FilterText texts[] = {{"12", 12}, {"kEnemy", 0}, {"kNone", QVComponentCollision::kNoFilter},
                                {" -3", -3}, {"", 0}, {"7abc", 7}};
    // Only leading number text is read: " -3" gives -3 and "7abc" gives 7. Names other than
    // "kNone" give 0, and so does the empty text.
    for (const FilterText& t : texts) EXPECT_EQ(QVComponentCollision::filterFromText(t.text), t.filter) << t.text;
    const std::pair<std::int32_t, int> masks[] = {{0, 3}, {-1, 16}, {-2, 32}, {-3, 64}, {-4, 128}, {-5, 10},
                                                  {-6, 0}, {QVComponentCollision::kNoFilter, 0}};
    // Filter 0 maps to 3, and the kinds -1 to -5 each map to their own mask. Both -6 and kNoFilter
    // map to 0.
    for (const auto& [filter, mask] : masks) EXPECT_EQ(QVComponentCollision::maskForFilter(filter), mask) << filter;
}

TEST_F(CollisionSignal, ScriptKindsChangeTheMaskAndNoneDisables) {
    ASSERT_NE(sensor, nullptr);
    sensor->setAffectedAssetType("kEnemy");
    // A kind name set through this call changes the mask, although filterFromText reads "kEnemy"
    // as 0; 16 matches maskForFilter(-1).
    EXPECT_EQ(sensor->collisionMask(), 16);
    EXPECT_EQ(sensor->affectedAssetTypeName(), "kEnemy");
    sensor->setAffectedAssetType("kNone");
    EXPECT_FALSE(sensor->isEnabled());
    sensor->setEnabled(true);
    // While the kind is "kNone" the sensor stays disabled even when asked to enable.
    EXPECT_FALSE(sensor->isEnabled());
}

}  // namespace
