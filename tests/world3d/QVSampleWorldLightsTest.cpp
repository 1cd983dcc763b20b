/*
 * Loads the sample game into a temporary folder and runs its Sample World scene as a 3D world. It
 * then checks what that scene sets up: gravity, the camera following the path, the sun's shadows
 * and the lights, the three-section road, the textured ground and the hinge. It also checks a
 * skinned bar whose animation bends it back and forth. The picture test draws the window and
 * samples pixels at points placed by the bar's pose, so it ties what is rendered to the bones.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "support/SampleGameModels.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentSubScene.h"
#include "engine/2d/ActionManager.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/base/Director.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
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
    // Returns null when the sample has no scene of that name or the scene fails to run. One update
    // runs first because built entities join the world's list only at its next step.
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

TEST_F(SampleWorld, HasGravityACameraFollowingThePathTheSunsShadowsAndItsLights) {
    QVScreenScene3D* world = runSampleScene();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->getPhysicsWorld(), nullptr);
    EXPECT_FLOAT_EQ(world->getPhysicsWorld()->getGravity().y(), -9.8f);
    ASSERT_NE(world->getCameraEntity(), nullptr);
    EXPECT_EQ(world->getCameraEntity()->positionFollow(), -1);
    EXPECT_EQ(world->getCameraEntity()->rotationFollow(), -2);
    EXPECT_EQ(world->characters().size(), 1u) << "the hero the path follows";
    ASSERT_NE(world->getSunEntity(), nullptr);
    EXPECT_NE(world->shadowmapPass(), nullptr);
    // The first point light must be the scene's red one: full red and little green.
    auto* red = find<QVEntityPointLightCc>(*world);
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->lightNode()->color.x, 1.0f);
    EXPECT_LT(red->lightNode()->color.y, 0.2f);
    EXPECT_NE(find<QVEntitySpotLightCc>(*world), nullptr);
    // After 30 more steps, the shadow pass must render from the sun's own shadow camera.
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
    // Counts the road entities that hold a shape. Each must have a physics body and a single mesh,
    // and there must be one per section.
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
    // The ground must collide through a box shape.
    EXPECT_NE(dynamic_cast<btBoxShape*>(world->getGroundEntity()->collisionShape()), nullptr);
    auto* gate = find<QVEntityLinkerCc>(*world);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->jointType(), "kHinge");
    EXPECT_NE(gate->entityA(), nullptr);
}

namespace {

// The sample's bending bar: the sub-scene component on the entity of that name.
QVComponentSubScene* bendingBar(const QVScreenScene3D& world) {
    for (QVEntityCc* entity : world.entities()) {
        auto* asset = dynamic_cast<QVEntityAssetCc*>(entity);
        // Skips entities that are not assets, have no model, or have another name. The first match
        // returns at once, even when its Bar Pose component is missing or is not a sub-scene.
        if (!asset || !asset->getModel() || asset->getModel()->name() != "Bending Bar") continue;
        return dynamic_cast<QVComponentSubScene*>(asset->getComponentByName("Bar Pose"));
    }
    return nullptr;
}

// How far the tip bone has turned about z, in radians, as last set.
float tipTurn(const QVComponentSubScene& bar) {
    engine::Vec3 translation;
    engine::Vec3 scale;
    engine::Quaternion rotation;
    float weight = 0.0f;
    bar.jointValue("Tip", &translation, &rotation, &scale, &weight);
    // For a turn purely about z, the quaternion's z is sin(θ/2), so θ = 2·asin(z). A 45° lean
    // gives z ≈ 0.383 and back 0.785 rad, and the sign tells the side.
    return 2.0f * std::asin(rotation.z);
}

class SampleWorldPicture : public SampleWorld {
protected:
    // Whether the window shows the bar's pink where the middle of its upper
    // segment is when it leans left (first) and right (second) by 45 degrees.
    std::array<bool, 2> showsUpperSegment(const QVScreenScene3D& world, const QVComponentSubScene& bar) {
        // Drawing first makes the window's pixels show the current pose.
        window->draw();
        const engine::Camera& view = *world.getCameraEntity()->camera();
        const engine::Mat4& toWorld = bar.subSceneNode()->getNodeToWorldTransform();
        std::array<bool, 2> shown{};
        for (std::size_t side = 0; side < 2; ++side) {
            // The joint is 0.8 up; the middle of the upper segment 0.4 beyond it.
            const float lean = side == 0 ? -0.28f : 0.28f;
            // At 45°, the 0.4 beyond the joint splits into 0.4 × 0.707 ≈ 0.28 sideways and 0.28
            // up, hence the height 0.8 + 0.28. The offsets are scaled by 50 before the
            // node-to-world transform and the projection into the window.
            const engine::Vec3 point = toWorld.transformPoint(engine::Vec3(lean, 0.8f + 0.28f, 0.0f) * 50.0f);
            const auto [x, y] = windowPixelOf(view, point);
            const std::array<int, 4> pixel = window->pixel(x, y);
            // A pixel counts as pink when red beats green by more than 40 and blue beats green by
            // more than 30.
            shown[side] = pixel[0] > pixel[1] + 40 && pixel[2] > pixel[1] + 30;
        }
        return shown;
    }
};

}  // namespace

TEST_F(SampleWorldPicture, ItsSkinnedBarBendsToAndFroForEver) {
    QVScreenScene3D* world = runSampleScene();
    ASSERT_NE(world, nullptr);
    frames(1);  // the world's scene becomes the running one
    QVComponentSubScene* bar = bendingBar(*world);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->subSceneNode()->getSkeleton(), nullptr);
    EXPECT_EQ(bar->subSceneNode()->getSkeleton()->getBoneCount(), 2u);
    std::vector<QVComponentAnimation3D*> meshes = bar->meshComponents();
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_NE(meshes[0]->sprite(), nullptr);
    EXPECT_NE(meshes[0]->sprite()->getMeshes().front()->getSkin(), nullptr) << "the bar's mesh is skinned";

    // Quarter and three-quarter points of the two-second loop, in its second and
    // third rounds: by then the crates dropping in front of the bar have landed.
    std::vector<float> turns;
    std::vector<std::array<bool, 2>> shown;
    for (int step = 1; step <= 270; ++step) {
        world->update(1.0f / 60.0f);
        // The world and the director's action manager both advance by the same 1/60 s each step,
        // so the bar's pose keeps time with the world.
        engine::Director::getInstance()->getActionManager()->update(1.0f / 60.0f);
        // At 60 steps a second, steps 150, 210 and 270 fall at 2.5 s, 3.5 s and 4.5 s. These are
        // the quarter and three-quarter points of the second two-second round and the quarter
        // point of the third.
        if (step != 150 && step != 210 && step != 270) continue;
        turns.push_back(tipTurn(*bar));
        shown.push_back(showsUpperSegment(*world, *bar));
    }
    // A positive turn goes with the left lean checked below.
    EXPECT_GT(turns[0], 0.3f) << "bent one way";
    EXPECT_LT(turns[1], -0.3f) << "then the other";
    EXPECT_GT(turns[2], 0.3f) << "and again in the next loop";
    // The picture follows the bones: the upper segment leans left, then right, then left.
    EXPECT_EQ(shown[0], (std::array<bool, 2>{true, false}));
    EXPECT_EQ(shown[1], (std::array<bool, 2>{false, true}));
    EXPECT_EQ(shown[2], (std::array<bool, 2>{true, false}));
}
