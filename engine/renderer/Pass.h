#pragma once

#include "engine/renderer/RenderState.h"

namespace engine {

class GLProgramState;
class Technique;

// One draw of a mesh: the program state it draws with and the GL state it
// asks for. Its technique fills what its state block leaves unset.
class Pass : public RenderState {
public:
    // Null without a program state.
    static Pass* createWithGLProgramState(Technique* technique, GLProgramState* programState);

    GLProgramState* getGLProgramState() const { return programState_; }
    void setGLProgramState(GLProgramState* programState);
    Technique* getTechnique() const;

    // A copy under another technique: its own state block, the same program
    // state (so uniforms set on it reach every copy).
    Pass* clone(Technique* technique) const;

    ~Pass() override;

private:
    Pass() = default;

    GLProgramState* programState_ = nullptr;
};

}  // namespace engine
