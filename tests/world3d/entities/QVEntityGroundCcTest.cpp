/*
 * Checks the ground entity that the world builds from the first ground model in a scene. An
 * endless ground (length and width 0) becomes a static plane with a backdrop plane sprite; a sized
 * ground becomes a box; "kNoGround" builds no body and shows nothing. The fixture places a pitched
 * perspective camera and a second ground model, runs the world for one step, and keeps the first
 * model for identity checks. Other tests cover the visible corner rays and removal of the body
 * from the physics world.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/3d/Mesh.h"
#include "engine/base/AutoreleasePool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "world3d/QVAlwaysVisibleSprite3D.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityGroundCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

namespace {

class Ground : public WorldTest {
protected:
    // A negative pitch tilts the camera down toward the ground, since only a pitch of +60 sends
    // every corner ray above the horizon.
    QVScreenScene3D* runWithGround(const std::string& type, float length, float width, float cameraPitch = -30.0f) {
        auto scene = addScene("World");
        auto camera = registered<QVModelCamera>("Camera");
        camera->setProjection("kPerspective");
        camera->setPosition(engine::Vec3(0, 4, 8));
        camera->setRotation(engine::Vec3(cameraPitch, 0, 0));
        scene->appendChild(camera);
        ground = registered<QVModelEntityGround>("Ground");
        ground->attributeAs<QVAttributeStringList>("Ground Type")->setValue(type, true);
        ground->attributeAs<QVAttributeFloat>("Length")->setValue(length, true);
        ground->attributeAs<QVAttributeFloat>("Width")->setValue(width, true);
        scene->appendChild(ground);
        // The extra ground model lets a test show that only the first one is built.
        scene->appendChild(registered<QVModelEntityGround>("Second ground"));
        QVScreenScene3D* world = run(scene);
        // A single step runs the entity's first update before any values are read.
        world->update(1.0f / 60.0f);
        return world;
    }

    std::shared_ptr<QVModelEntityGround> ground;
};

TEST_F(Ground, AnEndlessGroundIsAPlaneAndASizedOneABox) {
    QVScreenScene3D* world = runWithGround("", 0, 0);
    QVEntityGroundCc* entity = world->getGroundEntity();
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(entity->body(), nullptr);
    EXPECT_NE(dynamic_cast<btStaticPlaneShape*>(entity->collisionShape()), nullptr);
    EXPECT_EQ(entity->body()->getBroadphaseHandle()->m_collisionFilterGroup, 2);
    EXPECT_EQ(entity->body()->getBroadphaseHandle()->m_collisionFilterMask, 5);
    EXPECT_TRUE(entity->body()->isStaticObject());
    // The node scale is the same factor of 50 that turns model positions into node positions.
    EXPECT_EQ(entity->getScaleX(), 50.0f);
    ASSERT_NE(entity->planeSprite(), nullptr);
    EXPECT_EQ(entity->planeSprite()->getMeshCount(), 1);
    EXPECT_EQ(entity->planeSprite()->getLightMask(), 1u);
    EXPECT_TRUE(entity->planeSprite()->getMesh()->isBackdrop()) << "drawn after what stands on it";
}

TEST_F(Ground, ASizedGroundIsABoxOfItsHalfExtents) {
    QVScreenScene3D* world = runWithGround("", 10, 4);
    auto* box = dynamic_cast<btBoxShape*>(world->getGroundEntity()->collisionShape());
    ASSERT_NE(box, nullptr);
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    // Width 4 and length 10 become half extents of 4 on X and 10 on Z, so the attributes give half
    // sizes.
    EXPECT_NEAR(half.x(), 4.0f, 1e-3f);
    EXPECT_NEAR(half.z(), 10.0f, 1e-3f);
}

TEST_F(Ground, OnlyTheFirstGroundModelBuilds) {
    QVScreenScene3D* world = runWithGround("", 0, 0);
    int grounds = 0;
    for (QVEntityCc* entity : world->entities()) grounds += dynamic_cast<QVEntityGroundCc*>(entity) ? 1 : 0;
    EXPECT_EQ(grounds, 1);
    // The built entity belongs to the first model appended, not to "Second ground".
    EXPECT_EQ(world->getGroundEntity()->getModel(), ground);
}

TEST_F(Ground, NoGroundMeansNoBodyAndNothingShown) {
    QVScreenScene3D* world = runWithGround("kNoGround", 0, 0);
    QVEntityGroundCc* entity = world->getGroundEntity();
    EXPECT_EQ(entity->body(), nullptr);
    EXPECT_FALSE(entity->isVisible());
    EXPECT_FALSE(entity->hasTexture());
}

TEST_F(Ground, CornerRaysAboveTheHorizonReachTheFixedDistance) {
    // At a pitch of -60 every corner ray hits the plane close to the camera, so the seen span
    // stays under 40.
    QVScreenScene3D* down = runWithGround("", 0, 0, -60.0f);
    const engine::Vec4 seen = down->getGroundEntity()->borderCorners();
    EXPECT_LT(seen.y - seen.x, 40.0f) << "looking down, the camera sees a small patch";
    QVScreenScene3D* up = runWithGround("", 0, 0, 60.0f);
    const engine::Vec4 sky = up->getGroundEntity()->borderCorners();
    // Every corner misses the plane: each reaches 50000 units (1000 quad units) along its ray.
    EXPECT_GT(sky.y - sky.x, 100.0f);
    EXPECT_GT(sky.w - sky.z, 100.0f);
}

TEST_F(Ground, TheBodyLeavesTheWorldWithTheGround) {
    QVScreenScene3D* world = runWithGround("", 0, 0);
    QVDiscreteDynamicsWorld* physics = world->getPhysicsWorld();
    const int before = physics->getNumCollisionObjects();
    // Clearing the pool then destroys the removed entity. That must clear the world's ground
    // pointer and take exactly one collision object, the ground's body, out of the physics world.
    world->removeEntity(world->getGroundEntity(), true);
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(world->getGroundEntity(), nullptr);
    EXPECT_EQ(physics->getNumCollisionObjects(), before - 1);
}

}  // namespace
