/*
 * Keeps one process-wide record of the current program, active texture unit, per-unit 2D textures,
 * blend function, depth and cull state, and skips GL calls that would set what the record already
 * holds. Each setter compares with its entry, updates it, then calls GL; invalidateStateCache
 * resets every entry to unknown so later calls reach GL again, and the delete functions drop
 * matching entries before deleting.
 */
#include "engine/renderer/GLState.h"

#include <array>

#include "engine/renderer/GLProgram.h"

namespace engine::gl {

namespace {

// Only units 0 to 15 are cached; higher units are always bound through GL.
constexpr GLuint kMaxTextureUnits = 16;
// Marks an entry as not known; it matches neither 0 nor 1, so the first capability or depth-write
// call always reaches GL.
constexpr GLuint kUnknown = 0xFFFFFFFFu;

struct Cache {
    GLuint program = kUnknown;
    GLuint activeUnit = kUnknown;
    std::array<GLuint, kMaxTextureUnits> textures;
    GLenum blendSource = kUnknown;
    GLenum blendDestination = kUnknown;
    GLuint depthTest = kUnknown;
    GLuint depthWrite = kUnknown;
    GLuint cullFace = kUnknown;
    GLenum cullFaceSide = kUnknown;
    Cache() { textures.fill(kUnknown); }
};

Cache& cache() {
    static Cache c;
    return c;
}

// Enables or disables a capability unless the cache says it already is.
void setCapability(GLuint& cached, GLenum capability, bool enabled) {
    GLuint wanted = enabled ? 1u : 0u;
    if (cached == wanted) return;
    cached = wanted;
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

void useProgram(GLuint program) {
    if (cache().program == program) return;
    cache().program = program;
    glUseProgram(program);
}

void bindTexture2D(GLuint textureUnit, GLuint texture) {
    Cache& c = cache();
    // Units past the cache still switch the active unit through the cached activeUnit.
    bool cached = textureUnit < kMaxTextureUnits;
    if (cached && c.textures[textureUnit] == texture) return;
    if (cached) c.textures[textureUnit] = texture;
    if (c.activeUnit != textureUnit) {
        c.activeUnit = textureUnit;
        glActiveTexture(GL_TEXTURE0 + textureUnit);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Clearing every unit that held the texture keeps a later texture given the same name from being
// skipped as already bound.
void deleteTexture(GLuint texture) {
    for (GLuint& bound : cache().textures)
        if (bound == texture) bound = kUnknown;
    glDeleteTextures(1, &texture);
}

void deleteProgram(GLuint program) {
    if (cache().program == program) cache().program = kUnknown;
    glDeleteProgram(program);
}

void blendFunc(GLenum source, GLenum destination) {
    Cache& c = cache();
    if (c.blendSource == source && c.blendDestination == destination) return;
    c.blendSource = source;
    c.blendDestination = destination;
    // GL_ONE, GL_ZERO is plain replacement, so blending is switched off instead of set; the pair
    // is still cached, so a repeat call does nothing.
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void setDepthTest(bool enabled) { setCapability(cache().depthTest, GL_DEPTH_TEST, enabled); }

// Depth writing is a mask, not a capability, so it keeps its own check instead of setCapability.
void setDepthWrite(bool enabled) {
    GLuint wanted = enabled ? 1u : 0u;
    if (cache().depthWrite == wanted) return;
    cache().depthWrite = wanted;
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void setCullFace(bool enabled) { setCapability(cache().cullFace, GL_CULL_FACE, enabled); }

void setCullFaceSide(GLenum side) {
    if (cache().cullFaceSide == side) return;
    cache().cullFaceSide = side;
    glCullFace(side);
}

void invalidateStateCache() {
    cache() = Cache();
}

// Not cached: each call sets all three arrays, e.g. POSITION | COLOR enables position and colour
// and disables texture coordinates.
void enableVertexAttribs(unsigned flags) {
    const struct {
        unsigned flag;
        GLuint slot;
    } arrays[] = {{VERTEX_ATTRIB_FLAG_POSITION, GLProgram::VERTEX_ATTRIB_POSITION},
                  {VERTEX_ATTRIB_FLAG_COLOR, GLProgram::VERTEX_ATTRIB_COLOR},
                  {VERTEX_ATTRIB_FLAG_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD}};
    for (const auto& array : arrays) {
        if (flags & array.flag) glEnableVertexAttribArray(array.slot);
        else glDisableVertexAttribArray(array.slot);
    }
}

}  // namespace engine::gl
