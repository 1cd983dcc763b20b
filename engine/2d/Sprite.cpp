/*
 * Builds sprites through factories that all lead into initWithTexture or initWithSpriteFrame, then
 * keeps one quad in step with the sprite's state. Positions come from the texture rectangle, the
 * untrimmed content size and the offset. Texture coordinates come from the rectangle, the
 * texture's content size and the flip flags, and vertex colours from the displayed colour and
 * opacity. Each setter reruns only the update helpers its change touches, and draw hands the
 * finished quad to the sprite's member QuadCommand.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// A null texture gives Rect::ZERO, and createWithTexture(Texture2D*, const Rect&) then returns
// null through its own null check.
Rect wholeTexture(Texture2D* texture) {
    if (!texture) return Rect::ZERO;
    return Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (spriteFrame_) spriteFrame_->release();
    if (programState_) programState_->release();
}

Sprite* Sprite::finishCreate(Sprite* sprite, bool initialised) {
    if (!initialised) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finishCreate(s, s->init());
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    return finishCreate(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    // Every sprite starts with the position-texture-colour program; setGLProgramState can replace
    // it later.
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    // With a texture and rect_ still empty, setTexture first adopts the whole texture; the next
    // line then sets the rectangle actually asked for.
    setTexture(texture);
    setTextureRect(rect);
    // Always true, even for a null texture, so create() never fails.
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    // This sets the frame's rectangle as both trimmed and untrimmed size. setSpriteFrame then
    // applies it again with the frame's original size and offset, and skips setTexture because the
    // texture already matches.
    initWithTexture(frame->getTexture(), frame->getRect());
    setSpriteFrame(frame);
    return true;
}

void Sprite::setGLProgramState(GLProgramState* state) {
    setRetained(programState_, state);
}

void Sprite::setTexture(Texture2D* texture) {
    bool hadTexture = texture_ != nullptr;
    setRetained(texture_, texture);
    // Unless setBlendFunc was called, the blend follows the texture. It is non-premultiplied only
    // for a texture without premultiplied alpha, and premultiplied otherwise, including when there
    // is no texture.
    if (!blendSetByUser_)
        blend_ = texture_ && !texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                                  : BlendFunc::ALPHA_PREMULTIPLIED;
    // Only the first texture on a sprite with an empty rectangle resizes it: Sprite::create()
    // followed by setTexture with a 128x64 texture gives rect (0,0,128,64) and content size
    // 128x64. Otherwise the rectangle and positions stay, and only the texture coordinates follow
    // the new texture's size.
    if (!hadTexture && texture_ && rect_.size.width == 0 && rect_.size.height == 0)
        setTextureRect(wholeTexture(texture_));
    else
        updateQuadTexCoords();
    // Colours are redone because premultiplication depends on the texture.
    updateColor();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, rect.size, Vec2::ZERO);
}

void Sprite::setTextureRect(const Rect& rect, const Size& untrimmedSize, const Vec2& offset) {
    rect_ = rect;
    offset_ = offset;
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateQuadTexCoords();
    updateColor();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setRetained(spriteFrame_, frame);
    if (frame->getTexture() != texture_) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->getOriginalSize(), frame->getOffset());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateQuadTexCoords();
}

void Sprite::updateQuadPositions() {
    // Example: untrimmed 64x32, rect 40x20, offset (2,-1) gives x1 = 2 + 12 = 14 and y1 = -1 + 6 =
    // 5, so the quad spans (14,5) to (54,25).
    const Size& size = getContentSize();
    // A trimmed rectangle sits inside the untrimmed size, moved by the offset.
    float x1 = offset_.x + (size.width - rect_.size.width) / 2.0f;
    float y1 = offset_.y + (size.height - rect_.size.height) / 2.0f;
    float x2 = x1 + rect_.size.width;
    float y2 = y1 + rect_.size.height;
    quad_.bl.x = x1, quad_.bl.y = y1;
    quad_.br.x = x2, quad_.br.y = y1;
    quad_.tl.x = x1, quad_.tl.y = y2;
    quad_.tr.x = x2, quad_.tr.y = y2;
    quad_.bl.z = quad_.br.z = quad_.tl.z = quad_.tr.z = 0.0f;
}

void Sprite::updateQuadTexCoords() {
    if (!texture_) return;
    const Size& textureSize = texture_->getContentSize();
    // An empty texture size would divide by zero, so the coordinates are left as they were.
    if (textureSize.width <= 0.0f || textureSize.height <= 0.0f) return;
    float left = rect_.origin.x / textureSize.width;
    float right = (rect_.origin.x + rect_.size.width) / textureSize.width;
    float top = rect_.origin.y / textureSize.height;
    // The rectangle's origin is top-left, so v grows downward and the bottom vertices take the
    // larger v. A 256x128 texture with rect (64,32,64,32) gives u from 0.25 to 0.5 and v from 0.25
    // at the top to 0.5 at the bottom.
    float bottom = (rect_.origin.y + rect_.size.height) / textureSize.height;
    // Flipping swaps the edges' coordinates rather than moving vertices, so positions and content
    // size are unchanged.
    if (flippedX_) std::swap(left, right);
    if (flippedY_) std::swap(top, bottom);
    quad_.bl.u = left, quad_.bl.v = bottom;
    quad_.br.u = right, quad_.br.v = bottom;
    quad_.tl.u = left, quad_.tl.v = top;
    quad_.tr.u = right, quad_.tr.v = top;
}

void Sprite::updateColor() {
    const Color3B& color = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    uint8_t r = color.r, g = color.g, b = color.b;
    // Premultiplied textures want premultiplied vertex colours too.
    if (texture_ && texture_->hasPremultipliedAlpha()) {
        // Integer math truncates: colour 200 at opacity 128 gives 200*128/255 = 100. Alpha keeps
        // the opacity itself.
        r = static_cast<uint8_t>(r * opacity / 255);
        g = static_cast<uint8_t>(g * opacity / 255);
        b = static_cast<uint8_t>(b * opacity / 255);
    }
    for (V3F_C4B_T2F* v : {&quad_.bl, &quad_.br, &quad_.tl, &quad_.tr}) {
        v->r = r;
        v->g = g;
        v->b = b;
        v->a = opacity;
    }
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // updateColor reads the displayed values, so it must run after the base call has set them.
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // A sprite with no texture or no program state adds no command.
    if (!texture_ || !programState_) return;
    // The command is filled afresh on every draw with the current global Z order, texture name,
    // program, blend and transform.
    command_.init(getGlobalZOrder(), texture_->getName(), programState_, blend_, &quad_, 1, transform, flags);
    // Under a 3D sprite or a billboard the quad is sorted among the
    // transparent meshes by its depth and depth-tested against them.
    command_.set3D((flags & FLAGS_RENDER_AS_3D) != 0);
    // Every sprite is marked transparent, whether or not it is drawn as 3D.
    command_.setTransparent(true);
    renderer->addCommand(&command_);
}

}  // namespace engine
