/*
 * Creates and drives the off-screen RGBA8 colour targets the post effects draw into. create makes
 * a linear-filtered, edge-clamped texture, attaches it to a new frame buffer and leaves the
 * caller's frame buffer bound. begin saves the bound frame buffer and viewport and sends drawing
 * into this target; end puts both back. Each begin needs its end before the next begin on the same
 * target, or the saved values are overwritten. draw renders one quad over the bound viewport,
 * sampling the source texture on unit 0.
 */
#include "world3d/render/effects/QVFboRenderTarget.h"

#include <GL/glew.h>

#include "engine/math/Mat4.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLState.h"

std::unique_ptr<QVFboRenderTarget> QVFboRenderTarget::create(int width, int height) {
    // Zero or negative sizes give null before any GL object is made.
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<QVFboRenderTarget> target(new QVFboRenderTarget(width, height));
    glGenTextures(1, &target->texture_);
    glBindTexture(GL_TEXTURE_2D, target->texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture was bound above with raw GL calls rather than the engine helpers, so the
    // engine's GL state cache is invalidated after them.
    engine::gl::invalidateStateCache();
    GLint previous = 0;
    // The previous binding is saved so that creating a target never changes which frame buffer the
    // caller is drawing into.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &target->frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // When the frame buffer is incomplete, the target is dropped here and its destructor deletes
    // the texture and frame buffer already generated.
    return complete ? std::move(target) : nullptr;
}

QVFboRenderTarget::~QVFboRenderTarget() {
    if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
    if (texture_) engine::gl::deleteTexture(texture_);
}

void QVFboRenderTarget::begin() {
    // Each begin overwrites these, so a nested begin on the same target would lose the outer
    // binding.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFrameBuffer_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, width_, height_);
}

void QVFboRenderTarget::end() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFrameBuffer_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

void QVFboRenderTarget::draw(engine::GLProgramState* state, unsigned sourceTexture) {
    if (!state) return;
    // Both matrices are identity, so the corners below at -1..1 span the whole viewport that begin
    // set.
    state->apply(engine::Mat4::IDENTITY, engine::Mat4::IDENTITY);
    engine::gl::bindTexture2D(0, sourceTexture);
    // Two triangles as a strip over the viewport, with texture coordinates 0..1 matching the
    // corners, so the source fills the target without a flip.
    static const GLfloat kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat kTexCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // With no array buffer bound, the attribute pointers below read straight from these static
    // arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    glDisableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
}
