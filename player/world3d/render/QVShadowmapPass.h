#pragma once

#include <memory>

#include "engine/renderer/GroupCommand.h"
#include "world3d/render/QVBaseRenderPass.h"
#include "world3d/render/QVRenderTextureDepth.h"

namespace engine {
class Camera;
}

// Draws the world from the sun's light camera into a depth texture, which the
// generic programs sample for shadows.
class QVShadowmapPass : public QVBaseRenderPass {
public:
    // The sun builder passes 2048 × 2048.
    QVShadowmapPass(engine::Camera* lightCamera, int width, int height, QVScreenScene3D* screen);

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVShadowmapPass>(); }
    QVTypeId getTypeId() const override { return staticTypeId(); }
    void render(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    engine::Camera* getLightCamera() const { return lightCamera; }
    void setLightCamera(engine::Camera* camera) { lightCamera = camera; }
    // Null when the texture could not be made.
    QVRenderTextureDepth* getDepthTarget() const { return depthTarget.get(); }

private:
    engine::Camera* lightCamera;  // not owned
    std::unique_ptr<QVRenderTextureDepth> depthTarget;
    // Everything the world queues while the map is drawn runs inside this group,
    // between the target's begin and end commands.
    engine::GroupCommand group;
};
