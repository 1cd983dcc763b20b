#include "engine/scene/Scene.h"

#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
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

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::render(Renderer* renderer, const Mat4& eyeTransform) {
    visit(renderer, eyeTransform, 0);
    renderer->render();
}

}  // namespace engine
