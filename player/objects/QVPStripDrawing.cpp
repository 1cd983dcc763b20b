/*
 * Draws interleaved (x, y, u, v) vertex arrays straight from client memory, tinted by a colour
 * uniform, and finds their textures. A texture is the picture's first sprite or an effect map
 * loaded through the engine's texture cache; a missing map is reported once.
 */
#include "objects/QVPStripDrawing.h"

#include <set>

#include "base/debugLog.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "model/QVModelController.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace QVPStripDrawing {

void draw(GLenum primitive, const std::vector<float>& vertices, int count, GLuint texture,
          const engine::Color4F& colour) {
    // Each vertex takes four floats, so count 3 needs at least 12; a count too large for the
    // vector, or none, draws nothing.
    if (count <= 0 || static_cast<size_t>(count) * 4 > vertices.size()) return;
    engine::GLProgram* program =
        engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR);
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith4f(program->getUniformLocation(engine::GLProgram::UNIFORM_NAME_COLOR), colour.r,
                                      colour.g, colour.b, colour.a);
    engine::gl::bindTexture2D(0, texture);
    engine::gl::enableVertexAttribs(engine::gl::VERTEX_ATTRIB_FLAG_POSITION | engine::gl::VERTEX_ATTRIB_FLAG_TEX_COORD);
    // With no array buffer bound, the attribute pointers below are addresses into the vector
    // rather than offsets into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // 16 bytes per vertex: position at float 0, texture coordinate at float 2.
    const GLsizei stride = 4 * sizeof(float);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride, vertices.data());
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          vertices.data() + 2);
    glDrawArrays(primitive, 0, count);
}

engine::Texture2D* effectMap(const std::string& fileName) {
    // Paths that failed once; later calls for them return null at once, without a file check or
    // another log line.
    static std::set<std::string> reported;
    const std::string path = QVModelController::shared()->dataFolder() + "/fx/" + fileName;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A map already in the cache is returned even if its path was reported earlier.
    if (engine::Texture2D* texture = cache->getTextureForKey(path)) return texture;
    if (reported.count(path)) return nullptr;
    // Checked first so that a missing map costs no decoder's complaint every time.
    if (engine::FileUtils::getInstance()->isFileExist(path))
        if (engine::Texture2D* texture = cache->addImage(path)) return texture;
    reported.insert(path);
    debugLog("[QVPStripDrawing] effect map %s cannot be loaded", path.c_str());
    return nullptr;
}

engine::Texture2D* retainPictureOrEffectMap(const std::shared_ptr<QVModelSpriteContainer>& picture,
                                            const std::string& mapName) {
    engine::Texture2D* texture = picture ? picture->getTexture(0) : nullptr;
    if (!texture) texture = effectMap(mapName);
    // The extra reference belongs to the caller, who must release it; a null result needs no
    // release.
    if (texture) texture->retain();
    return texture;
}

}  // namespace QVPStripDrawing
