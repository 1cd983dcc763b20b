#pragma once

#include <GL/glew.h>

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec4.h"
#include "engine/renderer/RenderCommand.h"
#include "engine/renderer/RenderState.h"

namespace engine {

class GLProgram;
class GLProgramState;
class MeshVertexData;

// Draws one sub-mesh with one pass: the pass's program state (its depth-only
// program while the renderer draws depth only) under the director's
// projection at execution time and the transform given when it was
// queued, in the GL state of its block (completed by the default block then).
class MeshCommand : public RenderCommand {
public:
    MeshCommand() { type_ = Type::MESH; }

    // The program state and vertex data are borrowed and must stay valid
    // until the command executes. Texture 0 leaves unit 0 as the program
    // state binds it.
    void init(float globalOrder, GLProgramState* programState, const RenderState::StateBlock& stateBlock,
              GLuint textureId, const MeshVertexData* vertexData, size_t subMesh, const Mat4& transform,
              uint32_t flags);
    // "u_color" of the draw.
    void setDisplayColor(const Vec4& color) { color_ = color; }
    // "u_matrixPalette" of the draw; empty for an unskinned mesh.
    void setMatrixPalette(const std::vector<Vec4>& palette) { palette_ = palette; }

    const RenderState::StateBlock& getStateBlock() const { return stateBlock_; }
    const Mat4& getModelView() const { return transform_; }
    GLProgramState* getGLProgramState() const { return programState_; }

    void execute() override;

private:
    void uploadBuiltins(const GLProgram& program) const;
    void bindVertexData() const;
    void unbindVertexData() const;

    GLProgramState* programState_ = nullptr;
    RenderState::StateBlock stateBlock_;
    GLuint textureId_ = 0;
    const MeshVertexData* vertexData_ = nullptr;
    size_t subMesh_ = 0;
    Mat4 transform_;
    Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Vec4> palette_;
};

}  // namespace engine
