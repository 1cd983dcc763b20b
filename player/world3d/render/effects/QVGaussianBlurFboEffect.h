#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "world3d/render/effects/QVBaseFboEffect.h"

class QVModelComponentGaussianBlurEffect;

namespace engine {
class GLProgramState;
}

// A separable Gaussian blur, horizontal then vertical, repeated.
class QVGaussianBlurFboEffect : public QVBaseFboEffect {
public:
    // The program's weight array holds this many.
    static constexpr unsigned kMaxBlurSize = 65;

    QVGaussianBlurFboEffect();
    ~QVGaussianBlurFboEffect() override;

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVGaussianBlurFboEffect>(); }
    QVTypeId typeId() const override { return staticTypeId(); }
    void apply(QVFboTargetRing& ring) override;
    // Blur sizes above 65 are clamped to 65.
    void configure(const QVModelComponentGaussianBlurEffect& model);

    // The weights of a blur of that size (clamped to 65): a Gaussian of standard
    // deviation one third of the half width, the centre taking the rest.
    static std::vector<float> weights(unsigned blurSize);

    unsigned passes = 5;
    unsigned blurSize = 5;
    engine::Vec2 horizontalOffset{1.0f, 1.0f};
    engine::Vec2 verticalOffset{1.0f, 1.0f};

private:
    engine::GLProgramState* programState_ = nullptr;
};
