/*
 * Gives the node an offscreen target: a texture and a depth-stencil renderbuffer on one
 * framebuffer, plus a sprite that shows the texture. begin and end do not draw themselves; they
 * queue custom commands around a renderer group. Whatever is drawn between them goes into that
 * group and, when the renderer runs, lands in the framebuffer between onBegin and onEnd. visit
 * then shows the texture through the sprite and visits the node's own children.
 */
#include "engine/2d/RenderTexture.h"

#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/platform/Log.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* target = new RenderTexture();
    if (!target->initWithSize(width, height)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

bool RenderTexture::initWithSize(int width, int height) {
    // Sizes below one pixel fail before any GL object is made.
    if (width < 1 || height < 1 || !Node::init()) {
        log("RenderTexture: no target of %d x %d pixels", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    texture_ = new Texture2D();
    // Zero-filled so the target starts transparent black. At 4 bytes a pixel, 256 x 128 needs
    // 131072 bytes, counted in size_t.
    const std::vector<unsigned char> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!texture_->initWithData(clear.data(), clear.size(), Texture2D::PixelFormat::RGBA8888, width, height,
                                Size(float(width), float(height)))) {
        log("RenderTexture: no texture of %d x %d pixels", width, height);
        return false;
    }
    // The current binding is saved and put back below, so creating a target leaves the caller's
    // framebuffer bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    // Read while this framebuffer is still bound, before the old bindings return.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer of %d x %d pixels incomplete (0x%x)", width, height, status);
        return false;
    }
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->retain();
    // Framebuffer rows start at the bottom, image rows at the top.
    sprite_->setFlippedY(true);
    sprite_->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setContentSize(Size(float(width), float(height)));
    return true;
}

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
    // A zero name means creation never got that far, so nothing is deleted.
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

// --- Capturing ---

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clearColor_ = Color4F(r, g, b, a);
    begin(true);
}

void RenderTexture::begin() { begin(false); }

void RenderTexture::begin(bool clear) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    beginCommand_.init(0.0f);
    // clear is captured and stored only when the command runs, so the flag applies at render time
    // rather than when begin is called.
    beginCommand_.func = [this, clear] {
        clearOnBegin_ = clear;
        onBegin();
    };
    renderer->addCommand(&beginCommand_);
    groupCommand_.init(0.0f);
    renderer->addCommand(&groupCommand_);
    // Commands added after this go into the group until end pops it, which keeps them between the
    // begin and end commands.
    renderer->pushGroup(&groupCommand_);
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->popGroup();
    endCommand_.init(0.0f);
    endCommand_.func = [this] { onEnd(); };
    renderer->addCommand(&endCommand_);
}

void RenderTexture::onBegin() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    // Framebuffer and viewport are saved here at render time for onEnd to restore.
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // A pixel-sized projection: (0, 0) is the bottom-left and (width, height) the top-right of the
    // target.
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                         Mat4::createOrthographicOffCenter(0.0f, float(width_), 0.0f, float(height_), -1024.0f, 1024.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    if (!clearOnBegin_) return;
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    // Depth writes are switched on because the depth clear honours the depth mask.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Raw GL calls changed state behind the engine's cache, so the cache is dropped.
    gl::invalidateStateCache();
}

void RenderTexture::onEnd() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
    Director::getInstance()->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

// --- Showing ---

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The sprite is not a child, so it is given the node's camera mask by hand and visited with
    // the node's transform.
    sprite_->setCameraMask(getCameraMask(), false);
    sprite_->visit(renderer, getModelViewTransform(), flags);
    visitChildrenAndDraw(renderer, getModelViewTransform(), flags);
}

}  // namespace engine
