/*
 * Draws one queued sub-mesh. init records the pass's program state, state block, texture, vertex
 * data and transform. execute later binds, in order, the state block, the program state, the
 * built-in uniforms, the texture, the vertex attributes and the index buffer, then draws the
 * indexed triangles and unbinds the attributes and buffers. The sub-mesh is looked up only at
 * execution, so the vertex data must still be alive then.
 */
#include "engine/3d/MeshCommand.h"

#include <algorithm>
#include <cstdint>

#include "engine/3d/MeshVertexData.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"

namespace engine {

void MeshCommand::init(float globalOrder, GLProgramState* programState, const RenderState::StateBlock& stateBlock,
                       GLuint textureId, const MeshVertexData* vertexData, size_t subMesh, const Mat4& transform,
                       uint32_t flags) {
    RenderCommand::init(globalOrder, transform, flags);
    programState_ = programState;
    stateBlock_ = stateBlock;
    textureId_ = textureId;
    vertexData_ = vertexData;
    subMesh_ = subMesh;
    transform_ = transform;
}

void MeshCommand::execute() {
    const MeshVertexData::SubMesh* subMesh = vertexData_ ? vertexData_->getSubMesh(subMesh_) : nullptr;
    // Nothing is drawn without a program state, for a sub-mesh index past the data's sub-meshes,
    // or when fewer than three indices leave no whole triangle.
    if (!programState_ || !subMesh || subMesh->indexCount == 0) return;
    Director* director = Director::getInstance();
    // While the renderer draws depth only, the state picks its depth-only program; a null program
    // skips the draw.
    GLProgram* program = programState_->getProgramFor(director->getRenderer()->isDepthOnly());
    if (!program) return;
    stateBlock_.bind();
    programState_->apply(*program, director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), transform_);
    uploadBuiltins(*program);
    if (textureId_) gl::bindTexture2D(0, textureId_);
    bindVertexData();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, subMesh->indexBuffer);
    // Unsigned short matches the 16-bit index buffers, and the count covers whole triangles only.
    glDrawElements(GL_TRIANGLES, subMesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
    unbindVertexData();
    director->getRenderer()->addDrawnBatches(1);
    // Counts indices drawn, not distinct vertices: a quad of 4 vertices and 6 indices adds 6.
    director->getRenderer()->addDrawnVertices(static_cast<size_t>(subMesh->indexCount));
}

void MeshCommand::uploadBuiltins(const GLProgram& program) const {
    if (const GLProgram::Uniform* color = program.getUniform(GLProgram::UNIFORM_NAME_COLOR))
        glUniform4f(color->location, color_.x, color_.y, color_.z, color_.w);
    const GLProgram::Uniform* palette = program.getUniform(GLProgram::UNIFORM_NAME_MATRIX_PALETTE);
    // The palette is skipped when the program lacks the uniform or the mesh is unskinned; the row
    // count is capped at the declared size, so a 61-bone palette of 183 rows against a declared
    // 180 uploads 180.
    if (!palette || palette_.empty()) return;
    // Never more rows than the program declares.
    GLsizei rows = static_cast<GLsizei>(std::min(palette_.size(), static_cast<size_t>(palette->size)));
    glUniform4fv(palette->location, rows, &palette_[0].x);
}

void MeshCommand::bindVertexData() const {
    glBindBuffer(GL_ARRAY_BUFFER, vertexData_->getVertexBuffer());
    const GLsizei stride = vertexData_->getSizePerVertex();
    // Offsets are bytes from the start of a vertex, in attribute-list order: a 3-float position
    // followed by a 3-float normal puts the normal at byte 12, and vertices lie the per-vertex
    // size apart.
    uintptr_t offset = 0;
    for (const MeshVertexAttrib& a : vertexData_->getAttribs()) {
        const auto slot = static_cast<GLuint>(a.vertexAttrib);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, a.size, a.type, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<uintptr_t>(a.attribSizeBytes);
    }
}

// Disables exactly the slots bindVertexData enabled and clears both buffer bindings, so the next
// command starts from unbound buffers.
void MeshCommand::unbindVertexData() const {
    for (const MeshVertexAttrib& a : vertexData_->getAttribs())
        glDisableVertexAttribArray(static_cast<GLuint>(a.vertexAttrib));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace engine
