/*
 * Draws an autoreleased 3D sprite whether or not its transformed box lies in the visiting camera's
 * frustum. Inside the frustum, or with no visiting camera, the base draw runs; otherwise each mesh
 * is drawn directly with the displayed color and opacity scaled into 0 to 1.
 */
#include "world3d/QVAlwaysVisibleSprite3D.h"

#include "engine/3d/Mesh.h"
#include "engine/math/Vec4.h"
#include "engine/scene/Camera.h"

QVAlwaysVisibleSprite3D* QVAlwaysVisibleSprite3D::create() {
    auto* sprite = new QVAlwaysVisibleSprite3D();
    // On a failed init the sprite is deleted and null is returned, so a non-null result is always
    // initialised.
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void QVAlwaysVisibleSprite3D::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    const engine::AABB box = getAABB().getTransformed(transform);
    if (!camera || camera->isVisibleInFrustum(&box)) {
        QVSprite3D::draw(renderer, transform, flags);
        return;
    }
    const engine::Color3B& color = getDisplayedColor();
    const engine::Vec4 displayed(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, getDisplayedOpacity() / 255.0f);
    for (engine::Mesh* mesh : getMeshes())
        mesh->draw(renderer, getGlobalZOrder(), transform, flags, getLightMask(), displayed, false);
}
