/*
 * Builds animations from sprite frames with reference counting. Each sprite frame is wrapped in an
 * AnimationFrame of one delay unit, which the Animation retains and then releases in its
 * destructor. A file name becomes a frame that covers its whole texture.
 */
#include "engine/2d/Animation.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    // A null sprite frame gives no frame, so addSpriteFrame skips it and the delay total stays
    // unchanged.
    if (!spriteFrame) return nullptr;
    auto* frame = new AnimationFrame();
    setRetained(frame->spriteFrame_, spriteFrame);
    frame->delayUnits_ = delayUnits;
    frame->autorelease();
    return frame;
}

AnimationFrame::~AnimationFrame() {
    if (spriteFrame_) spriteFrame_->release();
}

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation() {
    for (AnimationFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* spriteFrame) {
    AnimationFrame* frame = AnimationFrame::create(spriteFrame, 1.0f);
    if (!frame) return;
    // create hands back an autoreleased frame; this retain keeps it alive in frames_ and is
    // balanced by the release in the destructor.
    frame->retain();
    frames_.push_back(frame);
    totalDelayUnits_ += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return;
    Rect rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

}  // namespace engine
