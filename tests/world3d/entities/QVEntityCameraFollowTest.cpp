/*
 * Checks the world camera entity: following the mean of all characters or one asset's characters
 * with a force and a dead zone. It also covers a script transform kept apart from the followed
 * one, projection modes, conversions between world, screen and NDC, and refitting after a window
 * resize. runWith registers two actor assets with one entity each, plus a camera model whose
 * follow texts, force and threshold it sets. It then runs the scene through the UI controller and
 * steps one frame, after which tests place characters and step the camera entity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "world3d/QVScene.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"

namespace {

// One frame at 60 frames per second, the step for every update here.
constexpr float kCameraTestStep = 1.0f / 60.0f;

class CameraFollow : public WorldTest {
protected:
    // A world with two characters of two actor assets and a camera following by the texts
    // given, where "Friend" stands for the second asset's id.
    QVScreenScene3D* runWith(std::string positionFollow, std::string rotationFollow, const engine::Vec3& force,
                             const engine::Vec3& threshold) {
        auto scene = addScene("World");
        for (const char* name : {"Hero", "Friend"}) {
            auto actor = registered<QVModelAssetActor>(name);
            auto entity = QVModel::makeModel<QVModelEntityAsset>("", actor);
            controller->addModel(entity);
            scene->appendChild(entity);
            // Overwritten on each pass, so it ends as the id of the second asset, "Friend".
            friendId = std::to_string(actor->id());
        }
        if (positionFollow == "Friend") positionFollow = friendId;
        if (rotationFollow == "Friend") rotationFollow = friendId;
        camera = registered<QVModelCamera>("Camera");
        camera->setProjection("kPerspective");
        camera->attributeAs<QVAttributeStringList>("Position Follow")->setValue(positionFollow, true);
        camera->attributeAs<QVAttributeStringList>("Rotation Follow")->setValue(rotationFollow, true);
        camera->attributeAs<QVAttributeVector3D>("Follow Force")->setValue(force, true);
        camera->attributeAs<QVAttributeVector3D>("Follow Threshold")->setValue(threshold, true);
        scene->appendChild(camera);
        QVScreenScene3D* world = run(scene);
        // One frame's update before the test takes over.
        world->update(kCameraTestStep);
        return world;
    }

    std::shared_ptr<QVModelCamera> camera;
    std::string friendId;
};

TEST_F(CameraFollow, PositionFollowsTheMeanOfTheCharactersWithADeadZone) {
    QVScreenScene3D* world = runWith("-2", "0", {1, 1, 1}, {2, 0, 0});
    ASSERT_EQ(world->characters().size(), 2u);
    QVEntityCameraCc* entity = world->getCameraEntity();
    // The mean of 300 and 0 is 150; with force 1 the camera goes all the way to the dead zone's
    // edge.
    world->characters()[0]->engine::Node::setPosition3D(engine::Vec3(300, 0, 0));
    world->characters()[1]->engine::Node::setPosition3D(engine::Vec3(0, 0, 0));
    entity->setWorldPosition(engine::Vec3(0, 0, 0));
    entity->update(kCameraTestStep);
    // The target is x = 150, 100 beyond the dead zone of 100: the camera stops 100 short.
    EXPECT_NEAR(entity->engine::Node::getPosition3D().x, 50.0f, 1e-3f);
    world->characters()[0]->engine::Node::setPosition3D(engine::Vec3(260, 0, 0));
    entity->update(kCameraTestStep);
    EXPECT_NEAR(entity->engine::Node::getPosition3D().x, 50.0f, 1e-3f) << "80 away, inside the dead zone";
}

TEST_F(CameraFollow, ForceCoversItsShareOfTheWayToOneAsset) {
    auto* world = runWith("0", "0", {0.5f, 0.5f, 0.5f}, {0, 0, 0});
    QVEntityCameraCc* entity = world->getCameraEntity();
    entity->setPositionFollow("Character");
    // Both "Character" and unknown text give -2, the value runWith passes as "-2" for following
    // the mean.
    EXPECT_EQ(entity->positionFollow(), -2);
    entity->setPositionFollow("Something else");
    EXPECT_EQ(entity->positionFollow(), -2);
    world->characters()[0]->engine::Node::setPosition3D(engine::Vec3(0, 100, 0));
    world->characters()[1]->engine::Node::setPosition3D(engine::Vec3(0, 300, 0));
    entity->update(kCameraTestStep);
    // The mean of 100 and 300 is 200; force 0.5 covers half the way from 0, ending at 100.
    EXPECT_NEAR(entity->engine::Node::getPosition3D().y, 100.0f, 1e-3f);
}

TEST_F(CameraFollow, FollowsOneAssetsCharactersByItsId) {
    QVScreenScene3D* followed = runWith("Friend", "Friend", {1, 1, 1}, {0, 0, 0});
    QVEntityCameraCc* entity = followed->getCameraEntity();
    // The text "Friend" was replaced by the second asset's id, which positionFollow() reports as a
    // number.
    EXPECT_EQ(std::to_string(entity->positionFollow()), friendId);
    followed->characters()[0]->engine::Node::setPosition3D(engine::Vec3(500, 0, 0));
    followed->characters()[1]->engine::Node::setPosition3D(engine::Vec3(0, 0, 70));
    followed->characters()[1]->engine::Node::setRotation3D(engine::Vec3(0, 90, 0));
    entity->setRotationFollowSmooth(1.0f);
    entity->update(kCameraTestStep);
    // The camera goes to the friend at z = 70 alone; the hero at x = 500 plays no part.
    EXPECT_NEAR(entity->engine::Node::getPosition3D().z, 70.0f, 1e-3f);
    EXPECT_NEAR(entity->engine::Node::getPosition3D().x, 0.0f, 1e-3f);
    const engine::Quaternion turned = entity->getRotationQuat();
    const engine::Quaternion expected = followed->characters()[1]->getRotationQuat();
    // q and -q are the same rotation, so an absolute dot product near 1 shows the camera took the
    // friend's 90 degree turn.
    EXPECT_NEAR(std::fabs(turned.x * expected.x + turned.y * expected.y + turned.z * expected.z + turned.w * expected.w), 1.0f, 1e-4f);
}

TEST_F(CameraFollow, ScriptTransformStaysApartFromTheFollowedOne) {
    QVScreenScene3D* world = runWith("0", "0", {1, 1, 1}, {0, 0, 0});
    QVEntityCameraCc* entity = world->getCameraEntity();
    entity->setPosition3D(engine::Vec3(1, 2, 3));
    EXPECT_EQ(entity->getPosition3D(), engine::Vec3(1, 2, 3));
    // getPosition3D() reports the script position while the node's own position, which following
    // moves, stays at zero.
    EXPECT_EQ(entity->engine::Node::getPosition3D(), engine::Vec3::ZERO);
    entity->update(kCameraTestStep);
    // After an update the node transform composes both, so its translation equals the script's (1,
    // 2, 3).
    EXPECT_EQ(entity->getNodeToParentTransform().getTranslation(), engine::Vec3(1, 2, 3));
}

TEST_F(CameraFollow, ProjectionChangesApplyOnlyWhereTheModeUsesThem) {
    QVScreenScene3D* world = runWith("0", "0", {1, 1, 1}, {0, 0, 0});
    QVEntityCameraCc* entity = world->getCameraEntity();
    entity->setProjection("kOrthogonal");
    EXPECT_EQ(entity->getProjectionName(), "kOrthogonal");
    const engine::Mat4 orthographic = entity->camera()->getProjectionMatrix();
    entity->setFieldOfView(30.0f);
    // A field of view only matters in perspective, so the orthographic matrix is unchanged.
    EXPECT_EQ(entity->camera()->getProjectionMatrix(), orthographic);
    entity->setProjection("anything");
    // An unknown name falls back to perspective. It then uses the 30 degree field of view set
    // earlier, the 1136 by 640 aspect and the model's near and far distances.
    EXPECT_EQ(entity->getProjectionName(), "kPerspective");
    EXPECT_EQ(entity->camera()->getProjectionMatrix(), engine::Mat4::createPerspective(30.0f, 1136.0f / 640.0f,
                                                                                       camera->nearRenderDistance(),
                                                                                       camera->renderDistance()));
    engine::Mat4 custom;
    custom.m[0] = 2.0f;
    entity->setProjectionMatrix(custom);
    entity->setNearPlane(5.0f);
    entity->setFarPlane(50.0f);
    // Near and far changes do not rebuild a custom matrix.
    EXPECT_EQ(entity->getProjectionName(), "kCustom");
    EXPECT_EQ(entity->camera()->getProjectionMatrix(), custom);
}

TEST_F(CameraFollow, ConversionsRoundTrip) {
    QVScreenScene3D* world = runWith("0", "0", {1, 1, 1}, {0, 0, 0});
    QVEntityCameraCc* entity = world->getCameraEntity();
    camera->setPosition(engine::Vec3(0, 2, 10));
    entity->update(kCameraTestStep);
    const engine::Vec3 point(0.5f, 0.25f, -3.0f);
    const engine::Vec2 screen = entity->worldToScreen(point, true);
    const engine::Ray ray = entity->screenPointToRay(screen, true);
    // The point lies on the ray through its own screen point.
    const engine::Vec3 toPoint = point * 50.0f - ray.origin;
    const engine::Vec3 across = toPoint - ray.direction * toPoint.dot(ray.direction);
    EXPECT_LT(across.length(), 0.05f);
    const engine::Vec3 ndcPoint = entity->unprojectNdc(engine::Vec3(0.2f, -0.3f, 0.5f));
    const engine::Vec4 back = entity->camera()->getViewProjectionMatrix() * engine::Vec4(ndcPoint, 1.0f);
    EXPECT_NEAR(back.x / back.w, 0.2f, 1e-3f);
    EXPECT_NEAR(back.y / back.w, -0.3f, 1e-3f);
    const engine::Ray centre = entity->ndcRay(engine::Vec2(0, 0));
    EXPECT_NEAR(centre.direction.length(), 1.0f, 1e-4f);
}

TEST_F(CameraFollow, AWindowResizeRefitsTheWorldCamera) {
    QVScreenScene3D* world = runWith("0", "0", {1, 1, 1}, {0, 0, 0});
    // One frame puts the world under its QVScene root, on which the resize check runs.
    frames(1);
    auto* root = dynamic_cast<QVScene*>(world->getParent());
    ASSERT_NE(root, nullptr);
    QVEntityCameraCc* entity = world->getCameraEntity();
    // The identity matrix shows whether checkWindowSize refits: with the window unchanged it
    // stays, and after the resize to 1336 by 740 it is replaced.
    entity->camera()->setProjectionMatrix(engine::Mat4::IDENTITY);
    root->checkWindowSize();
    EXPECT_EQ(entity->camera()->getProjectionMatrix(), engine::Mat4::IDENTITY) << "same size, no refit";
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(1336, 740);
    engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(1336, 740, engine::ResolutionPolicy::EXACT_FIT);
    root->checkWindowSize();
    EXPECT_NE(entity->camera()->getProjectionMatrix(), engine::Mat4::IDENTITY);
}

}  // namespace
