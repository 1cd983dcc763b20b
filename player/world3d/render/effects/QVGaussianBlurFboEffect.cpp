/*
 * Blurs the current ring target with a separable Gaussian. The constructor retains a program state
 * and the destructor releases it. configure copies the model's settings and activates the effect.
 * apply uploads the weights and offsets once, then runs each pass as a horizontal draw and a
 * vertical draw. Each draw reads the last target drawn and writes into the ring's next one.
 */
#include "world3d/render/effects/QVGaussianBlurFboEffect.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"
#include "world3d/render/effects/QVFboTargetRing.h"
#include "world3d/render/effects/QVPostEffectProgram.h"

QVGaussianBlurFboEffect::QVGaussianBlurFboEffect()
    : programState_(retainPostEffectState(QVPostEffectKind::GaussianBlur)) {}

QVGaussianBlurFboEffect::~QVGaussianBlurFboEffect() {
    // Balances the retain taken in retainPostEffectState.
    if (programState_) programState_->release();
}

void QVGaussianBlurFboEffect::configure(const QVModelComponentGaussianBlurEffect& model) {
    passes = model.passetsCount();
    // Clamped here as well as in weights, so the stored size never exceeds the program's weight
    // array.
    blurSize = std::min(model.blurSize(), kMaxBlurSize);
    horizontalOffset = model.horizontalOffset();
    verticalOffset = model.verticalOffset();
    active = true;
}

// Single precision throughout but for the square root and the exponential.
std::vector<float> QVGaussianBlurFboEffect::weights(unsigned size) {
    const unsigned n = std::min(size, kMaxBlurSize);
    // A size of 0 gives no weights. A size of 1 skips the loop and gives {1}.
    if (n == 0) return {};
    std::vector<float> w(n);
    w[0] = 1.0f;
    for (unsigned i = 1; i < n; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(n - 1);
        // Example for n = 2: i = 1 gives x = 1, denominator = 2.5066 × 0.6667 ≈ 1.671, w[1] =
        // exp(-4.5) / 1.671 ≈ 0.00665, and w[0] ≈ 1 − 0.0133 = 0.9867.
        const double denominator = std::sqrt(6.2831855) * static_cast<double>(0.33333334f * static_cast<float>(n));
        w[i] = static_cast<float>(std::exp(static_cast<double>(x * x * -4.4999995f)) / denominator);
        // Each side weight is used on both sides of the centre, so it is taken twice. That keeps
        // w[0] plus twice the other weights at 1.
        w[0] -= 2.0f * w[i];
    }
    return w;
}

void QVGaussianBlurFboEffect::apply(QVFboTargetRing& ring) {
    // With zero passes the ring is not touched, so the current target stays the effect's output.
    if (passes == 0) return;
    QVFboRenderTarget* source = ring.current();
    if (!source) return;
    const std::vector<float> w = weights(blurSize);
    engine::GLProgram* program = usePostEffectProgram(programState_);
    if (program) {
        glUniform2f(program->getUniformLocation("pixelSize"), 1.0f / static_cast<float>(source->getWidth()),
                    1.0f / static_cast<float>(source->getHeight()));
        // The array upload is skipped when there are no weights.
        if (!w.empty()) glUniform1fv(program->getUniformLocation("weights"), static_cast<GLsizei>(w.size()), w.data());
        glUniform1i(program->getUniformLocation("passesCount"), static_cast<GLint>(w.size()));
        glUniform2f(program->getUniformLocation("horizontalOffset"), horizontalOffset.x, horizontalOffset.y);
        glUniform2f(program->getUniformLocation("verticalOffset"), verticalOffset.x, verticalOffset.y);
    }
    for (unsigned pass = 0; pass < passes; ++pass) {
        // Horizontal 1 then vertical 0. With passes = 5 that makes 10 draws, an even number, so on
        // two targets the blur ends in the target it started from.
        for (int horizontal : {1, 0}) {
            // glUniform writes to the program in use, so the program is made current again before
            // each draw's direction is set.
            if (engine::GLProgram* used = usePostEffectProgram(programState_))
                glUniform1i(used->getUniformLocation("horizontal"), horizontal);
            QVFboRenderTarget* target = ring.next();
            // A ring with no targets stops the blur partway.
            if (!target) return;
            target->draw(programState_, source->getTexture());
            source = target;
        }
    }
}
