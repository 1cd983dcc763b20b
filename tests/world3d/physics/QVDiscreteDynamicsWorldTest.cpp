/*
 * Checks the Bullet world wrapper in three parts. The first is how its time warp and sub-step
 * settings turn one frame into fixed ticks, and the second is that tearing down its parts takes
 * bodies still in the world out. The third is the overlap filter callback that decides which
 * broadphase pairs go on. Groups and masks are tested with plain proxies. Aimed pairs, marked by
 * bit 8 in one mask, are tested with owner records on the collision objects' user pointers and
 * real components from a running world.
 */
#include <gtest/gtest.h>

#include "world3d/physics/PhysicsTestSupport.h"
#include "world3d/physics/QVOverlapFilterCallback.h"
#include "world3d/physics/QVPhysicsWorldParts.h"

namespace {


struct StepCase {
    float timeWarp;
    int subSteps;
    int ticks;
    float velocity;  // after one step under a gravity of -10
};

TEST(PhysicsWorldStep, TimeWarpAndSubStepsShapeEachStep) {
    // Ticks equal subSteps, with 0 read as 1, and each frame simulates the step times timeWarp.
    // Warp 2 with 2 sub-steps runs 2 ticks over 2/60 s, so gravity -10 gives -10/30, while 4
    // sub-steps at warp 1 still total 1/60 s.
    const StepCase cases[] = {
        {1.0f, 1, 1, -10.0f / 60.0f},
        {2.0f, 2, 2, -10.0f / 30.0f},
        {1.0f, 0, 1, -10.0f / 60.0f},
        {2.0f, 1, 1, -10.0f / 30.0f},
        {1.0f, 4, 4, -10.0f / 60.0f},
    };
    for (const StepCase& c : cases) {
        QVPhysicsWorldParts parts(engine::Vec3(0.0f, -10.0f, 0.0f), c.timeWarp, c.subSteps);
        btSphereShape shape(1.0f);
        btRigidBody body(1.0f, nullptr, &shape);
        // Group 1 with mask -1 meets everything; the body is taken out again before it leaves
        // scope at the end of the loop body.
        parts.world()->addRigidBody(&body, 1, -1);
        // step returns the number of ticks it ran.
        EXPECT_EQ(parts.world()->step(kPhysicsTestStep), c.ticks) << c.timeWarp << " " << c.subSteps;
        EXPECT_NEAR(body.getLinearVelocity().y(), c.velocity, 1e-4f) << c.timeWarp << " " << c.subSteps;
        parts.world()->removeRigidBody(&body);
    }
}

TEST(PhysicsWorldStep, ScriptChangesApplyAtTheNextStep) {
    QVPhysicsWorldParts parts(engine::Vec3(0.0f, -10.0f, 0.0f), 1.0f, 1);
    // These fields are read at each step, so changing them after construction shapes the very next
    // step: 2 sub-steps give 2 ticks.
    parts.world()->timeWarp = 2.0f;
    parts.world()->subSteps = 2.0f;
    EXPECT_EQ(parts.world()->step(kPhysicsTestStep), 2);
}

TEST(PhysicsWorldStep, TeardownTakesLeftoverObjectsOut) {
    auto parts = std::make_unique<QVPhysicsWorldParts>(engine::Vec3(0.0f, -10.0f, 0.0f), 1.0f, 1);
    btSphereShape shape(1.0f);
    btRigidBody body(1.0f, nullptr, &shape);
    parts->world()->addRigidBody(&body, 1, -1);
    // The body is still in the world when the parts are destroyed; a null broadphase handle
    // afterwards shows teardown removed it.
    parts.reset();
    EXPECT_EQ(body.getBroadphaseHandle(), nullptr);
}

// --- The pair filter ---

enum class Side { Sensor, Body, PathShape, Ground, NoRecord };

struct FilterCase {
    const char* name;
    Side aimed;      // the side whose mask has bit 8
    // A positive value is an asset id. For a sensor, -5 is set as "kPath" and any other
    // non-positive value as "kAll"; for a body the value goes to setCollisionFilter as it is.
    int aimedFilter;
    Side other;
    int otherAsset;  // 1 or 2: which asset the other body's entity shows
    // When true, the aimed proxy is passed as the second argument, to show the rule still applies
    // in that order.
    bool otherAimed;
    bool expected;
};

class PhysicsFilter : public PhysicsWorldTest {};

TEST_F(PhysicsFilter, AimedPairsFollowTheirRules) {
    QVScreenScene3D* world = run(addTwoBodiesAndASensor());
    const auto& first = firstModel;
    const auto& second = secondModel;
    world->update(kPhysicsTestStep);
    QVComponentPhysics3D* bodies[] = {componentOf<QVComponentPhysics3D>(*world, first),
                                      componentOf<QVComponentPhysics3D>(*world, second)};
    auto* sensor = componentOf<QVComponentCollision>(*world, sensorModel);
    ASSERT_TRUE(bodies[0] && bodies[1] && sensor);
    const int firstId = static_cast<int>(first->asset()->id());
    const int secondId = static_cast<int>(second->asset()->id());
    // Only its address is used: cast to path-shape and ground pointers, it makes those record
    // fields non-null.
    int pathTag = 0;

    // An aim at an asset meets only that asset's bodies and the ground, and -5 meets only path
    // shapes. A side without a record fails every case.
    const FilterCase cases[] = {
        {"sensor on asset meets its body", Side::Sensor, firstId, Side::Body, 1, false, true},
        {"sensor on asset misses another", Side::Sensor, firstId, Side::Body, 2, false, false},
        {"sensor on asset misses the path", Side::Sensor, firstId, Side::PathShape, 0, false, false},
        {"sensor on asset meets the ground", Side::Sensor, firstId, Side::Ground, 0, false, true},
        {"sensor on path meets the path", Side::Sensor, -5, Side::PathShape, 0, false, true},
        {"sensor on path misses bodies", Side::Sensor, -5, Side::Body, 1, false, false},
        {"body on asset meets its body", Side::Body, secondId, Side::Body, 2, false, true},
        {"body on asset misses another", Side::Body, secondId, Side::Body, 1, false, false},
        {"body on path meets the path", Side::Body, -5, Side::PathShape, 0, false, true},
        {"body on path misses bodies", Side::Body, -5, Side::Body, 1, false, false},
        {"body on asset meets the ground", Side::Body, firstId, Side::Ground, 0, false, true},
        {"aimed on the second side", Side::Body, firstId, Side::Body, 2, true, false},
        {"a missing record matches nothing", Side::Sensor, 0, Side::NoRecord, 0, false, false},
    };
    for (const FilterCase& c : cases) {
        const auto record = [&](Side side, int asset) {
            QVPhysicsOwner owner;
            if (side == Side::Sensor) owner.collision = sensor;
            if (side == Side::Body) owner.physics = asset == 2 ? bodies[1] : bodies[0];
            if (side == Side::PathShape) owner.pathShape = reinterpret_cast<QVLevelPathShapeCc*>(&pathTag);
            if (side == Side::Ground) owner.ground = reinterpret_cast<QVEntityGroundCc*>(&pathTag);
            return owner;
        };
        // When the aimed side is a body it is always the first body component.
        QVPhysicsOwner aimedOwner = record(c.aimed, 1);
        QVPhysicsOwner otherOwner = record(c.other, c.otherAsset);
        // The sensor and the first body keep their filters between cases, so each case sets the
        // aimed side's filter afresh.
        if (c.aimed == Side::Sensor) {
            if (c.aimedFilter > 0) sensor->setAffectedAsset(controller->getKindOfModelById<QVModelAsset>(c.aimedFilter));
            else sensor->setAffectedAssetType(c.aimedFilter == -5 ? "kPath" : "kAll");
        } else {
            aimedOwner.physics->setCollisionFilter(c.aimedFilter);
        }
        btCollisionObject aimedObject;
        btCollisionObject otherObject;
        aimedObject.setUserPointer(&aimedOwner);
        otherObject.setUserPointer(c.other == Side::NoRecord ? nullptr : &otherOwner);
        // Both proxies are in group 1 and each mask has bit 1, so the group-and-mask test passes
        // and only the aimed rules decide the result.
        btBroadphaseProxy aimed(btVector3(), btVector3(), &aimedObject, 1, QVOverlapFilterCallback::kAimedBit | 1);
        btBroadphaseProxy other(btVector3(), btVector3(), &otherObject, 1, 1);
        const QVOverlapFilterCallback filter;
        const bool result = c.otherAimed ? filter.needBroadphaseCollision(&other, &aimed)
                                         : filter.needBroadphaseCollision(&aimed, &other);
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST(PhysicsFilterMasks, GroupsAndMasksComeFirstAndUnaimedPairsPass) {
    struct MaskCase {
        int group0, mask0, group1, mask1;
        bool expected;
    };
    // Each group must share a bit with the other's mask: {4,3,1,7} passes since 4 & 7 and 1 & 3
    // are non-zero, while {1,1,2,1} fails on 2 & 1. No mask has bit 8 and the objects carry no
    // records, so the pairs that pass do so on groups alone.
    const MaskCase cases[] = {
        {1, 2, 2, 1, true},
        {1, 1, 2, 1, false},
        {1, 2, 2, 2, false},
        {4, 3, 1, 7, true},
    };
    const QVOverlapFilterCallback filter;
    for (const MaskCase& c : cases) {
        btCollisionObject object0;
        btCollisionObject object1;
        btBroadphaseProxy proxy0(btVector3(), btVector3(), &object0, c.group0, c.mask0);
        btBroadphaseProxy proxy1(btVector3(), btVector3(), &object1, c.group1, c.mask1);
        EXPECT_EQ(filter.needBroadphaseCollision(&proxy0, &proxy1), c.expected) << c.group0 << c.mask0 << c.group1 << c.mask1;
    }
}

}  // namespace
