/*
 * Shared setup for the effects' programs. retainPostEffectState creates the state for a kind and
 * retains it for the effect to release. It points the "texture" sampler at unit 0, where
 * QVFboRenderTarget::draw binds the source. usePostEffectProgram makes the program current before
 * uniforms are set.
 */
#include "world3d/render/effects/QVPostEffectProgram.h"

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"

engine::GLProgramState* retainPostEffectState(QVPostEffectKind kind) {
    engine::GLProgramState* state = createPostEffectProgramState(static_cast<int>(kind));
    if (!state) return nullptr;
    state->retain();
    engine::GLProgram* program = usePostEffectProgram(state);
    if (program) program->setUniformLocationWith1i(program->getUniformLocation("texture"), 0);
    return state;
}

engine::GLProgram* usePostEffectProgram(engine::GLProgramState* state) {
    engine::GLProgram* program = state ? state->getGLProgram() : nullptr;
    if (program) program->use();
    return program;
}
