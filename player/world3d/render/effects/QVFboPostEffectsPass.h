#pragma once

#include <memory>
#include <vector>

#include "world3d/render/QVBaseRenderPass.h"
#include "world3d/render/effects/QVBaseFboEffect.h"
#include "world3d/render/effects/QVFboTargetRing.h"

class QVModelComponentPostEffects;

// Full-screen effects over the rendered world, configured by a post-effects
// component. No world puts this pass into its queue.
class QVFboPostEffectsPass : public QVBaseRenderPass {
public:
    using QVBaseRenderPass::QVBaseRenderPass;

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVFboPostEffectsPass>(); }
    QVTypeId getTypeId() const override { return staticTypeId(); }

    // Activates the effects the model's children configure, in child order; the others follow inactive.
    void configure(const std::shared_ptr<QVModelComponentPostEffects>& model);
    void deactivateAll();
    // Every active effect in order, over two RGBA8 targets of the window's size.
    void applyEffects();

    const std::vector<std::unique_ptr<QVBaseFboEffect>>& effects() const { return effects_; }
    QVFboTargetRing& ring() { return ring_; }

private:
    void makeRing();

    std::vector<std::unique_ptr<QVBaseFboEffect>> effects_;
    QVFboTargetRing ring_;
};
