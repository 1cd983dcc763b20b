/*
 * Queues the shadow map's drawing: the depth target's begin command, a group command holding the
 * world's visit, then the target's end command. Since the renderer runs them in that order,
 * everything the world queues is drawn depth-only from the light camera.
 */
#include "world3d/render/QVShadowmapPass.h"

#include "engine/renderer/Renderer.h"
#include "engine/scene/Camera.h"
#include "world3d/QVScreenScene3D.h"

QVShadowmapPass::QVShadowmapPass(engine::Camera* lightCamera, int width, int height, QVScreenScene3D* screen)
    : QVBaseRenderPass(screen), lightCamera(lightCamera), depthTarget(QVRenderTextureDepth::create(width, height)) {}

void QVShadowmapPass::render(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // Nothing is queued without a depth target or a light camera, so the map keeps its last
    // contents.
    if (!depthTarget || !lightCamera) return;
    depthTarget->setViewProjection(lightCamera->getViewProjectionMatrix());
    depthTarget->begin();
    group.init(0.0f);
    group.set3D(true);
    group.setTransparent(false);
    // The group is added before it is pushed, which places it between the begin and end commands.
    renderer->addCommand(&group);
    renderer->pushGroup(&group);
    screen->visit(renderer, transform, flags);
    renderer->popGroup();
    depthTarget->end();
}
