#include "world3d/render/QVRenderTextureDepth.h"

#include <GL/glew.h>

#include "app/QVGraphicsUtils.h"
#include "base/debugLog.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Camera.h"

namespace {

using engine::MATRIX_STACK_TYPE;

// A depth texture as the shadow programs sample it: comparing when the GPU
// filters shadows, else read as plain depth.
GLuint makeDepthTexture(int width, int height, const void* data) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (gpuAllowsPcfShadows()) {
        // With compare mode set, sampling returns the result of comparing the reference depth with
        // the stored depth, which hardware PCF filtering needs.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 data);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The binds above go straight to GL, so the engine's cached GL state must be marked stale.
    engine::gl::invalidateStateCache();
    return texture;
}

// One texel at the far plane: everything compared against it is lit. It stands
// in wherever no map may be sampled, so no program ever samples texture 0.
GLuint litStandIn() {
    static GLuint texture = 0;
    if (!texture) {
        const GLushort far = 0xFFFF;
        // Written as 0xFFFF, the largest 16-bit depth. With LEQUAL comparison, every depth up to
        // the far plane passes and is lit.
        texture = makeDepthTexture(1, 1, &far);
    }
    return texture;
}

void bindOnShadowUnit(engine::GLProgram* program, int location, GLuint texture) {
    // A location of -1 skips setting the sampler unit, but the texture is still bound to unit 4.
    if (program && location >= 0) program->setUniformLocationWith1i(location, QVRenderTextureDepth::kShadowMapUnit);
    engine::gl::bindTexture2D(QVRenderTextureDepth::kShadowMapUnit, texture);
}

void setViewport(const engine::Rect& rect) {
    glViewport(static_cast<GLint>(rect.origin.x), static_cast<GLint>(rect.origin.y),
               static_cast<GLsizei>(rect.size.width), static_cast<GLsizei>(rect.size.height));
}

}  // namespace

std::unique_ptr<QVRenderTextureDepth> QVRenderTextureDepth::create(int width, int height) {
    // Nothrow new makes a failed allocation return null instead of throwing.
    std::unique_ptr<QVRenderTextureDepth> target(new (std::nothrow) QVRenderTextureDepth(width, height));
    if (!target) return nullptr;
    debugLog("init depth texture: %d %d", width, height);
    target->depthTexture = makeDepthTexture(width, height, nullptr);
    // A GL error is only logged; the target is still returned.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        debugLog("[RenderTextureDepth]: OpenGLError: %d\n", static_cast<int>(error));
    return target;
}

QVRenderTextureDepth::QVRenderTextureDepth(int width, int height)
    : viewport(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)) {}

QVRenderTextureDepth::~QVRenderTextureDepth() {
    // The frame buffer exists only after the first onBegin, so it may still be 0 here.
    if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
    if (depthTexture) engine::gl::deleteTexture(depthTexture);
}

// Nothing happens now: the switch runs when the renderer executes the queued command, in queue
// order.
void QVRenderTextureDepth::begin() { queue(beginCommand, &QVRenderTextureDepth::onBegin); }

void QVRenderTextureDepth::end() { queue(endCommand, &QVRenderTextureDepth::onEnd); }

void QVRenderTextureDepth::queue(engine::CustomCommand& command, void (QVRenderTextureDepth::*function)()) {
    // Both commands are members reused on every queue, so begin and end may be queued at most once
    // per frame.
    command.init(0.0f);
    command.set3D(true);
    command.setTransparent(false);
    // The command captures this, so the target must outlive the renderer's run of the queued
    // commands.
    command.func = [this, function] { (this->*function)(); };
    engine::Director::getInstance()->getRenderer()->addCommand(&command);
}

void QVRenderTextureDepth::bindShadowMap(engine::GLProgram* program, int location) const {
    bindOnShadowUnit(program, location, rendering ? litStandIn() : depthTexture);
}

void QVRenderTextureDepth::bindLitShadowMap(engine::GLProgram* program, int location) {
    bindOnShadowUnit(program, location, litStandIn());
}

void QVRenderTextureDepth::onBegin() {
    rendering = true;
    engine::Director::getInstance()->getRenderer()->setDepthOnly(true);
    if (!frameBuffer) makeFrameBuffer();
    // The current binding is saved here so onEnd can restore it rather than the default frame
    // buffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFrameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    GLboolean depthMask = GL_TRUE;
    GLfloat clearDepth = 1.0f;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    // glClear respects the depth write mask, so writes are forced on and the clear value is set to
    // 1.0. Both of the caller's values are restored right after the clear.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(depthMask);
    glClearDepth(clearDepth);
    engine::gl::invalidateStateCache();
    engine::Director* director = engine::Director::getInstance();
    savedProjection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // The light camera's view-projection replaces the projection, so the world's drawing lands in
    // light space.
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, viewProjection);
    savedModelView = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    // The viewport covers the whole texture: 2048 × 2048 for a 2048 × 2048 target.
    setViewport(viewport);
}

void QVRenderTextureDepth::onEnd() {
    rendering = false;
    engine::Director::getInstance()->getRenderer()->setDepthOnly(false);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFrameBuffer));
    // The viewport returns to the camera's default viewport, not to one saved in onBegin.
    setViewport(engine::Camera::getDefaultViewport());
    engine::Director* director = engine::Director::getInstance();
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, savedProjection);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, savedModelView);
}

// Draw and read buffers are GL_NONE: a frame buffer without a colour attachment is incomplete otherwise.
void QVRenderTextureDepth::makeFrameBuffer() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE)
        debugLog("[RenderTextureDepth]: frame buffer incomplete: %d\n", static_cast<int>(status));
    // Restores whatever was bound before, so creating the frame buffer does not change the
    // caller's target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}
