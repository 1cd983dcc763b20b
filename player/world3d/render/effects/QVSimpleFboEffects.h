/*
 * Declares one effect that holds kernel, grayscale and pixelation settings and passes them to its
 * shader as uniforms.
 */
#pragma once

#include "engine/math/Size.h"
#include "world3d/render/effects/QVBaseFboEffect.h"

class QVModelComponentSimpleEffects;

namespace engine {
class GLProgramState;
}

// Convolution kernel, grayscale and pixelation.
class QVSimpleFboEffects : public QVBaseFboEffect {
public:
    QVSimpleFboEffects();
    ~QVSimpleFboEffects() override;

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVSimpleFboEffects>(); }
    QVTypeId typeId() const override { return staticTypeId(); }
    void apply(QVFboTargetRing& ring) override;
    void configure(const QVModelComponentSimpleEffects& model);

    // configure always resets this to 0. It is sent as the kernelEffectType uniform.
    int kernelEffectType = 0;
    bool grayscale = false;
    float kernelOffset = 300.0f;
    // Width and height are sent as the two components of pixelateAmount.
    engine::Size pixelateAmount{150.0f, 125.0f};

private:
    engine::GLProgramState* programState_ = nullptr;
};
