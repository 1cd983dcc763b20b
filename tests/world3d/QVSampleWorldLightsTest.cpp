#include <gtest/gtest.h>

#include "support/SampleGameModels.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/objects/screens/QVModelScene.h"
#include "support/TempDirectory.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLightCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/entities/QVEntityPointLightCc.h"
#include "world3d/entities/QVEntitySpotLightCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/entities/QVEntityGroundCc.h"
#include "world3d/entities/QVEntityLevelPathCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/path/QVLevelPathShapeCc.h"
#include "world3d/path/QVScenePath.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include <btBulletDynamicsCommon.h>
#include "world3d/render/QVShadowmapPass.h"

namespace {

// The sample game as the player loads it, its 3D scene run as a world.
class SampleWorld : public WorldTest {
protected:
    QVScreenScene3D* runSampleScene() {
        loadSampleGame(folder_.path());
        std::shared_ptr<QVModelScene> scene = sampleModel<QVModelScene>("Sample World");
        if (!scene) return nullptr;
        QVScreenScene3D* world = run(scene);
        if (world) world->update(1.0f / 60.0f);
        return world;
    }

    template <class T>
    T* find(const QVScreenScene3D& world) const {
        for (QVEntityCc* entity : world.entities())
            if (auto* found = dynamic_cast<T*>(entity)) return found;
        return nullptr;
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};

}  // namespace

TEST_F(SampleWorld, HasGravityAFollowingCameraTheSunsShadowsAndItsLights) {
    QVScreenScene3D* world = runSampleScene();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->getPhysicsWorld(), nullptr);
    EXPECT_FLOAT_EQ(world->getPhysicsWorld()->getGravity().y(), -9.8f);
    ASSERT_NE(world->getCameraEntity(), nullptr);
    EXPECT_EQ(world->getCameraEntity()->positionFollow(), -2);
    EXPECT_EQ(world->characters().size(), 1u);
    ASSERT_NE(world->getSunEntity(), nullptr);
    EXPECT_NE(world->shadowmapPass(), nullptr);
    auto* red = find<QVEntityPointLightCc>(*world);
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->lightNode()->color.x, 1.0f);
    EXPECT_LT(red->lightNode()->color.y, 0.2f);
    EXPECT_NE(find<QVEntitySpotLightCc>(*world), nullptr);
    for (int i = 0; i < 30; ++i) world->update(1.0f / 60.0f);
    EXPECT_EQ(world->shadowmapPass()->getLightCamera(), world->getSunEntity()->shadowCamera());
}

TEST_F(SampleWorld, RunsOnARoadOfThreeSectionsOverATexturedGround) {
    QVScreenScene3D* world = runSampleScene();
    ASSERT_NE(world, nullptr);
    for (int i = 0; i < 4; ++i) world->update(1.0f / 60.0f);
    const QVScenePath* path = world->getScenePath();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->sections().size(), 3u);
    EXPECT_EQ(path->sections()[0].model->name(), "Road Start");
    EXPECT_EQ(path->sections()[2].segments[0].shape, QVPathShapeKind::kCubeInside);
    int roads = 0;
    for (QVEntityCc* entity : world->entities()) {
        auto* road = dynamic_cast<QVEntityLevelPathCc*>(entity);
        if (!road || !road->lastShape()) continue;
        ++roads;
        EXPECT_NE(road->lastShape()->body(), nullptr);
        EXPECT_EQ(road->lastShape()->getMeshCount(), 1);
    }
    EXPECT_EQ(roads, 3);
    ASSERT_NE(world->getGroundEntity(), nullptr);
    EXPECT_TRUE(world->getGroundEntity()->hasTexture());
    EXPECT_NE(dynamic_cast<btBoxShape*>(world->getGroundEntity()->collisionShape()), nullptr);
    auto* gate = find<QVEntityLinkerCc>(*world);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->jointType(), "kHinge");
    EXPECT_NE(gate->entityA(), nullptr);
}
