/*
 * Runs the root scene in a test window sized to the 1136 × 640 design area and checks two things
 * its update does. It smooths the frame rate, and it refits the projection of the UI camera when
 * the window changes size, leaving other cameras alone. Tests skip when no window can be opened.
 */
#include <gtest/gtest.h>

#include "engine/renderer/RenderTestWindow.h"
#include "engine/scene/Camera.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "world3d/QVScene.h"

namespace {

// A root scene in a window that shows the 1136 x 640 design area, for a game
// of that design size.
class RootScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no window";
        // The shared model controller is cleaned before and after each test, so models from other
        // tests do not leak in.
        QVModelController::shared()->clean();
        QVModelGeneralSettings::shared()->setDesignSize(1136.0f, 640.0f);
        scene = QVScene::create();
        window.run(scene);
    }
    void TearDown() override { QVModelController::shared()->clean(); }

    engine::Camera* addCamera(engine::CameraFlag flag) {
        engine::Camera* camera = engine::Camera::createOrthographic(1136, 640, -1000, 1000);
        camera->setCameraFlag(flag);
        scene->addChild(camera);
        return camera;
    }

    RenderTestWindow window{1136, 640, 1136, 640};
    QVScene* scene = nullptr;
};

}  // namespace

TEST_F(RootScene, TheFrameRateIsSmoothedOverEveryFrame) {
    scene->update(1.0f / 60.0f);
    // The rate starts from a 0.016 s frame and mixes in each new frame at one tenth: 1 / (0.016 ×
    // 0.9 + 1/60 × 0.1).
    EXPECT_NEAR(scene->frameRate(), 1.0f / (0.016f * 0.9f + (1.0f / 60.0f) * 0.1f), 1e-3);
    for (int i = 0; i < 200; ++i) scene->update(1.0f / 60.0f);
    EXPECT_NEAR(scene->frameRate(), 60.0f, 1e-2);
    scene->update(0.1f);
    // Once settled at 1/60 s, a 0.1 s frame gives 1 / (1/60 × 0.9 + 0.1 × 0.1) = 1 / (0.015 +
    // 0.01) = 40.
    EXPECT_NEAR(scene->frameRate(), 40.0f, 1e-2);
    scene->update(1.0f / 60.0f);
    EXPECT_GT(scene->frameRate(), 40.0f);
}

TEST_F(RootScene, AUiCameraIsRefittedWhenTheWindowChangesSize) {
    // The USER2 camera is the one refitted. The USER3 camera must keep its projection.
    engine::Camera* ui = addCamera(engine::CameraFlag::USER2);
    engine::Camera* other = addCamera(engine::CameraFlag::USER3);
    const engine::Mat4 otherBefore = other->getProjectionMatrix();
    ui->initOrthographic(0.0f, 10.0f, 0.0f, 10.0f, -1.0f, 1.0f);
    const engine::Mat4 uiBefore = ui->getProjectionMatrix();
    scene->update(0.0f);
    EXPECT_EQ(ui->getProjectionMatrix(), uiBefore) << "an unchanged window refits nothing";

    window.view()->setFrameSize(1336, 740);
    window.view()->setDesignResolutionSize(1336, 740, engine::ResolutionPolicy::EXACT_FIT);
    scene->update(0.0f);
    EXPECT_EQ(ui->getProjectionMatrix(),
              engine::Mat4::createOrthographicOffCenter(-100.0f, 1236.0f, -50.0f, 690.0f, -1000.0f, 1000.0f));
    EXPECT_EQ(other->getProjectionMatrix(), otherBefore);
}
