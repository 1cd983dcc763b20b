/*
 * Builds a scene sized to the window whose retained default camera is the first entry of its
 * camera list. The list stays free of duplicates and ordered by depth. `render` draws one pass per
 * visible camera. It works on a retained copy of the list, so visits that add or remove cameras
 * don't disturb the loop.
 */
#include "engine/scene/Scene.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Camera.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    // On a failed init the scene is deleted at once, since it is not yet autoreleased.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene() {
    if (defaultCamera_) defaultCamera_->release();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    defaultCamera_ = Camera::create();
    // Retained so the scene owns it apart from any children; the destructor releases it.
    defaultCamera_->retain();
    defaultCameraSize_ = Director::getInstance()->getWinSize();
    cameras_.push_back(defaultCamera_);
    return true;
}

void Scene::refreshDefaultCamera() {
    // The window or design size may have changed since the scene was made.
    Size size = Director::getInstance()->getWinSize();
    if (size == defaultCameraSize_) return;
    defaultCameraSize_ = size;
    defaultCamera_->initDefault();
}

void Scene::addCamera(Camera* camera) {
    // Null and duplicate cameras are ignored. The stable sort keeps equal depths in joining order,
    // so a later camera at depth 0 draws after the default one.
    if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
    cameras_.push_back(camera);
    sortCameras();
}

void Scene::removeCamera(Camera* camera) {
    // The default camera is never removed.
    if (camera == defaultCamera_) return;
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

void Scene::sortCameras() {
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
}

void Scene::render(Renderer* renderer, const Mat4& eyeTransform) {
    if (defaultCamera_) refreshDefaultCamera();
    Director* director = Director::getInstance();
    // Copies: a node's visit may add or remove cameras.
    std::vector<Camera*> cameras = cameras_;
    for (Camera* camera : cameras) camera->retain();
    bool first = true;
    for (Camera* camera : cameras) {
        // Hidden cameras (a light's shadow camera) draw no pass of their own.
        if (!camera->isVisible()) continue;
        Camera::setVisitingCamera(camera);
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        camera->apply();
        // Each camera draws over the passes before it.
        if (!first) {
            gl::setDepthWrite(true);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        first = false;
        visit(renderer, eyeTransform, 0);
        renderer->render();
        director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    }
    Camera::setVisitingCamera(nullptr);
    for (Camera* camera : cameras) camera->release();
}

}  // namespace engine
