/*
 * Issues one immediate GL draw of a client-side vertex array with the position-texture-colour
 * program, taking the blend, depth-write, texture and transform from a TexturedDraw, and counts
 * the draw in the renderer's statistics. The vertices are read straight from the caller's vector,
 * so it must stay alive and unchanged until glDrawArrays returns.
 */
#include "engine/3d/TexturedVertices.h"

#include <cstddef>

#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

void drawTexturedVertices(const TexturedDraw& how, const std::vector<TexturedVertex>& vertices) {
    if (vertices.empty()) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    Texture2D* texture = how.texture ? how.texture : TextureCache::getInstance()->getWhiteTexture();
    if (!program || !texture) return;
    Director* director = Director::getInstance();
    program->use();
    program->setUniformsForBuiltins(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), how.transform);
    gl::bindTexture2D(0, texture->getName());
    const bool blending = how.blend != BlendFunc::DISABLE;
    if (blending) {
        glEnable(GL_BLEND);
        gl::blendFunc(how.blend.src, how.blend.dst);
    } else {
        glDisable(GL_BLEND);
    }
    gl::setCullFace(false);
    gl::setDepthTest(true);
    gl::setDepthWrite(how.depthWrite);
    // Unbinding the array buffer makes the attribute pointers below client memory addresses rather
    // than offsets into a bound buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // All three attributes are interleaved in one array: each pointer starts at its member's
    // offset and steps sizeof(TexturedVertex) per vertex.
    const auto* base = reinterpret_cast<const char*>(vertices.data());
    const GLsizei stride = sizeof(TexturedVertex);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(TexturedVertex, position));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    // GL_TRUE normalises the 0-255 colour bytes to 0-1 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(TexturedVertex, color));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(TexturedVertex, texCoord));
    glDrawArrays(how.mode, 0, static_cast<GLsizei>(vertices.size()));
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    director->getRenderer()->addDrawnBatches(1);
    director->getRenderer()->addDrawnVertices(vertices.size());
}

}  // namespace engine
