/*
 * Applies the kernel, grayscale and pixelation shader in one draw. The constructor retains a
 * program state that the destructor releases. configure copies the model's settings but forces the
 * kernel type to zero. apply sets the uniforms, then draws the current ring target's texture into
 * the next target.
 */
#include "world3d/render/effects/QVSimpleFboEffects.h"

#include <GL/glew.h>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "model/components/effects/QVModelComponentSimpleEffects.h"
#include "world3d/render/effects/QVFboTargetRing.h"
#include "world3d/render/effects/QVPostEffectProgram.h"

QVSimpleFboEffects::QVSimpleFboEffects() : programState_(retainPostEffectState(QVPostEffectKind::Simple)) {}

QVSimpleFboEffects::~QVSimpleFboEffects() {
    if (programState_) programState_->release();
}

// The kernel's text has no settled meaning, so the kernel stays off.
void QVSimpleFboEffects::configure(const QVModelComponentSimpleEffects& model) {
    kernelEffectType = 0;
    kernelOffset = model.kernelOffset();
    grayscale = model.grayscale();
    // The model's x and y become the width and height sent as the pixelateAmount uniform.
    pixelateAmount = engine::Size(model.pixelateAmount().x, model.pixelateAmount().y);
    active = true;
}

void QVSimpleFboEffects::apply(QVFboTargetRing& ring) {
    QVFboRenderTarget* source = ring.current();
    if (!source) return;
    // Without a program the uniforms are skipped, but the draw below still happens.
    if (engine::GLProgram* program = usePostEffectProgram(programState_)) {
        glUniform1i(program->getUniformLocation("kernelEffectType"), kernelEffectType);
        glUniform1i(program->getUniformLocation("grayscaleState"), grayscale ? 1 : 0);
        glUniform1f(program->getUniformLocation("kernelOffset"), kernelOffset);
        glUniform2f(program->getUniformLocation("pixelateAmount"), pixelateAmount.width, pixelateAmount.height);
    }
    // A ring without targets draws nothing. With two targets the output lands in the target the
    // source was not in.
    if (QVFboRenderTarget* target = ring.next()) target->draw(programState_, source->getTexture());
}
