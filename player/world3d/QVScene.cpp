/*
 * Root scene that keeps cameras fitted to the window and measures the frame rate. init records the
 * window size and the UI design size. Each update first checks for a resize, then blends the
 * frame's dt into a frame time shared by every instance, then lets the engine scene update. On a
 * resize, USER2 cameras get the UI projection refitted, and USER1 cameras reach their camera
 * entity two levels up and reapply its projection. render wraps the engine render in the frame
 * statistics' render timing.
 */
#include "world3d/QVScene.h"

#include "engine/base/Director.h"
#include "engine/scene/Camera.h"
#include "world3d/QVFrameStatistics.h"
#include "world3d/QVUiCameraProjection.h"
#include "world3d/entities/QVEntityCameraCc.h"

namespace {

// A function-local static, so every QVScene reads and smooths the same value, set on first use.
float& sharedFrameTime() {
    static float seconds = 0.016f;
    return seconds;
}

}  // namespace

QVScene* QVScene::create() {
    auto* scene = new QVScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool QVScene::init() {
    if (!engine::Scene::init()) return false;
    windowSize_ = engine::Director::getInstance()->getWinSize();
    designSize_ = QVUiCameraProjection::gameDesignSize();
    return true;
}

float QVScene::smoothedFrameTime() { return sharedFrameTime(); }

void QVScene::update(float dt) {
    checkWindowSize();
    float& smoothed = sharedFrameTime();
    // Exponential average with weight 0.1 on the new frame: from 0.016 and a 0.026 s frame,
    // 0.9·0.016 + 0.1·0.026 = 0.017, so frameRate_ ≈ 58.8.
    smoothed = smoothed * 0.9f + dt * 0.1f;
    frameRate_ = 1.0f / smoothed;
    engine::Scene::update(dt);
}

void QVScene::checkWindowSize() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Sizes are compared exactly, so an unchanged window costs no camera walk.
    if (window.width == windowSize_.width && window.height == windowSize_.height) return;
    windowSize_ = window;
    for (engine::Camera* camera : getCameras()) {
        if (camera->getCameraFlag() == engine::CameraFlag::USER2) refitUiCamera(camera);
        if (camera->getCameraFlag() != engine::CameraFlag::USER1) continue;
        // A world camera sits under its entity's holder node.
        engine::Node* holder = camera->getParent();
        if (auto* entity = dynamic_cast<QVEntityCameraCc*>(holder ? holder->getParent() : nullptr)) entity->applyProjection();
    }
}

void QVScene::render(engine::Renderer* renderer, const engine::Mat4& eyeTransform) {
    QVFrameStatistics& statistics = QVFrameStatistics::shared();
    statistics.startRender();
    engine::Scene::render(renderer, eyeTransform);
    statistics.finishRender();
}

void QVScene::refitUiCamera(engine::Camera* camera) const {
    QVUiCameraProjection::apply(*camera, windowSize_, designSize_);
}
