/*
 * Runs sphere overlap and ray queries against a world holding the scene's collision sensor and
 * three static spheres. Two of them carry body records of two assets, and one carries a ground
 * record. The tests check which objects each query filter returns. Results come back split into a
 * bodies list and a sensors list of owner and point pairs.
 */
#include <gtest/gtest.h>

#include "world3d/physics/PhysicsTestSupport.h"

namespace {

// Two bodies of two assets at x = 0 and x = 5, a sensor of its own at x = 0,
// the ground far below.
class PhysicsQueries : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        if (IsSkipped()) return;
        auto scene = addTwoBodiesAndASensor();
        world = run(scene);
        world->update(kPhysicsTestStep);
        physics = world->getPhysicsWorld();
        QVPhysicsOwner record;
        record.physics = componentOf<QVComponentPhysics3D>(*world, firstModel);
        // StaticSphere copies the record into its own field, so reusing the record for the second
        // body leaves the first unchanged.
        first = std::make_unique<StaticSphere>(physics, record, btVector3(0, 0, 0), 1.0f, 1, kBodyMask);
        record.physics = componentOf<QVComponentPhysics3D>(*world, secondModel);
        second = std::make_unique<StaticSphere>(physics, record, btVector3(5, 0, 0), 1.0f, 1, kBodyMask);
        QVPhysicsOwner groundRecord;
        groundRecord.ground = reinterpret_cast<QVEntityGroundCc*>(&groundTag);
        // The ground sphere sits at y = -20, so its nearest surface is 19 from the origin, out of
        // reach of every sphere query here.
        ground = std::make_unique<StaticSphere>(physics, groundRecord, btVector3(0, -20, 0), 1.0f, 1, kBodyMask);
        sensor = componentOf<QVComponentCollision>(*world, sensorModel);
    }
    void TearDown() override {
        // Each StaticSphere removes its body from the physics world in its destructor, so they are
        // reset before the base teardown.
        first.reset();
        second.reset();
        ground.reset();
        PhysicsWorldTest::TearDown();
    }

    QVScreenScene3D* world = nullptr;
    QVDiscreteDynamicsWorld* physics = nullptr;
    std::unique_ptr<StaticSphere> first, second, ground;
    QVComponentCollision* sensor = nullptr;
    int groundTag = 0;
};

TEST_F(PhysicsQueries, SphereCheckStopsAtTheFirstContact) {
    ASSERT_NE(sensor, nullptr);
    // Group and mask -1 match every object.
    const auto all = QVPhysicsQueryFilter::ofMask(-1, -1);
    EXPECT_TRUE(physics->checkSphereCollision(engine::Vec3(5, 0, 0), 0.5f, all));
    EXPECT_FALSE(physics->checkSphereCollision(engine::Vec3(20, 0, 0), 0.5f, all));
    // A query of group and mask 2 misses the body in group 1, since 1 & 2 is 0.
    EXPECT_FALSE(physics->checkSphereCollision(engine::Vec3(5, 0, 0), 0.5f, QVPhysicsQueryFilter::ofMask(2, 2)));
}

TEST_F(PhysicsQueries, EachFilterFormChoosesItsObjects) {
    ASSERT_NE(sensor, nullptr);
    const engine::Vec3 origin(0, 0, 0);
    // Radius 0.5 at the origin reaches the first sphere and the sensor, while the second sphere's
    // nearest surface at x = 4 is out of reach.
    QVPhysicsQueryResult all = physics->getSphereCollisions(origin, 0.5f, QVPhysicsQueryFilter::ofMask(-1, -1));
    ASSERT_FALSE(all.bodies.empty());
    EXPECT_EQ(all.bodies.front().first, first->owner.physics);
    ASSERT_FALSE(all.sensors.empty());
    EXPECT_EQ(all.sensors.front().first, sensor);

    QVPhysicsQueryResult byEntity = physics->getSphereCollisions(
        origin, 10.0f, QVPhysicsQueryFilter::ofEntity(entityOf(*world, secondModel)));
    ASSERT_FALSE(byEntity.bodies.empty());
    for (const auto& [body, point] : byEntity.bodies) EXPECT_EQ(body, second->owner.physics);
    EXPECT_TRUE(byEntity.sensors.empty());

    QVPhysicsQueryResult byAsset = physics->getSphereCollisions(
        origin, 10.0f, QVPhysicsQueryFilter::ofAsset(firstModel->asset()));
    ASSERT_FALSE(byAsset.bodies.empty());
    for (const auto& [body, point] : byAsset.bodies) EXPECT_EQ(body, first->owner.physics);
    EXPECT_TRUE(byAsset.sensors.empty());

    // A null asset matches nothing.
    QVPhysicsQueryResult none = physics->getSphereCollisions(origin, 0.5f, QVPhysicsQueryFilter::ofAsset(nullptr));
    EXPECT_TRUE(none.bodies.empty() && none.sensors.empty());
}

TEST_F(PhysicsQueries, ARayReportsEveryHitWithItsPoint) {
    const auto all = QVPhysicsQueryFilter::ofMask(-1, -1);
    QVPhysicsQueryResult hits = physics->rayTest(engine::Vec3(-10, 0, 0), engine::Vec3(10, 0, 0), all);
    ASSERT_EQ(hits.bodies.size(), 2u);
    for (const auto& [body, point] : hits.bodies) {
        // The ray along x enters the first sphere (radius 1 at 0) at x = -1 and the second (at 5)
        // at x = 4, and each reported point is that entry point.
        const float expected = body == first->owner.physics ? -1.0f : 4.0f;
        EXPECT_NEAR(point.x, expected, 1e-3f);
        EXPECT_NEAR(point.y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(hits.sensors.size(), 1u);

    // The ray passes through the ground sphere at y = -20, yet a ground record is neither a body
    // nor a sensor, so both lists stay empty.
    QVPhysicsQueryResult groundOnly = physics->rayTest(engine::Vec3(0, -10, 0), engine::Vec3(0, -30, 0), all);
    EXPECT_TRUE(groundOnly.bodies.empty());
    EXPECT_TRUE(groundOnly.sensors.empty());
}

}  // namespace
