#pragma once

#include "world3d/render/QVGenericPrograms.h"

namespace engine {
class GLProgram;
class GLProgramState;
}  // namespace engine

// The effects' program state, retained, with its "texture" sampler on unit 0.
engine::GLProgramState* retainPostEffectState(QVPostEffectKind kind);
// The state's program in use, or null.
engine::GLProgram* usePostEffectProgram(engine::GLProgramState* state);
