/*
 * Declares the pass that draws the world into the current frame buffer by visiting its screen,
 * with one type id shared by every instance.
 */
#pragma once

#include "world3d/render/QVBaseRenderPass.h"

// Draws the world into the current frame buffer.
class QVForwardPass : public QVBaseRenderPass {
public:
    using QVBaseRenderPass::QVBaseRenderPass;

    // The same id for every instance, so a pass queue can look this pass up by its class.
    static QVTypeId staticTypeId() { return qvTypeIdOf<QVForwardPass>(); }
    QVTypeId getTypeId() const override { return staticTypeId(); }
    void render(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
};
