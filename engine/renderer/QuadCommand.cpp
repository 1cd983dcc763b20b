/*
 * Records a batch of sprite quads and draws them in one indexed call from client memory. init
 * keeps only the pointer to the quads, so they must stay valid until execute; execute applies the
 * program state with the director's projection and the stored model-view, binds the texture to
 * unit 0, sets blending and culling, points the three attributes at the quads and draws two
 * triangles per quad.
 */
#include "engine/renderer/QuadCommand.h"

#include <cstddef>
#include <vector>

#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/RenderState.h"
#include "engine/renderer/Renderer.h"

namespace engine {

void QuadCommand::init(float globalOrder, GLuint textureId, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView, uint32_t flags) {
    RenderCommand::init(globalOrder, modelView, flags);
    textureId_ = textureId;
    programState_ = programState;
    blend_ = blend;
    quads_ = quads;
    quadCount_ = quadCount;
    modelView_ = modelView;
}

void QuadCommand::execute() {
    // An empty or incomplete command draws nothing and adds nothing to the renderer's counts.
    if (!programState_ || !quads_ || quadCount_ == 0) return;
    Director* director = Director::getInstance();
    programState_->apply(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), modelView_);
    gl::bindTexture2D(0, textureId_);
    gl::blendFunc(blend_.src, blend_.dst);
    // Flat 2D sprites show from both sides (a mirrored sprite has a negative
    // scale); sprites placed in 3D cull as meshes do.
    gl::setCullFace(is3D() && RenderState::StateBlock::getDefault().isCullFace());

    // Client-side arrays: the quads change every frame and are few.
    const auto* first = reinterpret_cast<const char*>(quads_);
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    // With no buffers bound, the attribute pointers and the index array are read as addresses in
    // client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          first + offsetof(V3F_C4B_T2F, x));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          first + offsetof(V3F_C4B_T2F, r));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          first + offsetof(V3F_C4B_T2F, u));
    std::vector<GLushort> indices;
    indices.reserve(quadCount_ * 6);
    // Quad q uses vertices 4q to 4q+3; for q = 1 the indices are 4, 5, 6, 6, 5, 7.
    for (size_t q = 0; q < quadCount_; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        // Corners are stored bl, br, tl, tr.
        for (GLushort i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(base + i));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    // Position stays enabled afterwards; only colour and texture coordinates are switched off.
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // One batch per command and four vertices per quad go into the renderer's counts.
    director->getRenderer()->addDrawnBatches(1);
    director->getRenderer()->addDrawnVertices(quadCount_ * 4);
}

}  // namespace engine
