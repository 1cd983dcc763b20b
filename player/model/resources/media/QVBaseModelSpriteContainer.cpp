/*
 * Keeps a sprite container's list of sprite models in step with its children and turns that list
 * into a still sprite or a frame animation. Each child change goes to QVModel first and then to
 * the QVSpriteList, which keeps only sprite models, in insertion order. getSprite builds its
 * animation from cached frames at 30 frames a second, scaled by the speeds. frameIndexAt maps a
 * time onto that rate for the size queries, but it leaves out the speedFactor.
 */
#include "model/resources/media/QVBaseModelSpriteContainer.h"

#include "base/QVNumericConversion.h"
#include "base/debugLog.h"
#include "engine/2d/ActionInterval.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "model/QVAttributeNames.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/media/QVModelSprite.h"

QVBaseModelSpriteContainer::QVBaseModelSpriteContainer(const std::string& name)
    : QVModel(name),
      animationSpeed_(new QVAttributeFloat("Animation Speed"_name, this)),
      duration_(new QVAttributeFloat("Duration"_name, this)),
      excludedFromAtlas_(new QVAttributeBool("Excluded From Atlas"_name, this)),
      hasAlpha_(new QVAttributeBool("Has Alpha"_name, this)) {
    // At speed 1 the animation shows one frame every 1/30 of a second.
    animationSpeed_->setValue(1.0f, true);
}

QVBaseModelSpriteContainer::QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source)
    : QVModel(source),
      animationSpeed_(attributeAs<QVAttributeFloat>("Animation Speed")),
      duration_(attributeAs<QVAttributeFloat>("Duration")),
      excludedFromAtlas_(attributeAs<QVAttributeBool>("Excluded From Atlas")),
      hasAlpha_(attributeAs<QVAttributeBool>("Has Alpha")),
      offset_(source.offset_) {}

void QVBaseModelSpriteContainer::addChild(const std::shared_ptr<QVModel>& child) {
    QVModel::addChild(child);
    // Base first. The list then keeps the child only if it is a QVModelSprite, so other children
    // are not listed.
    sprites_.add(child);
}

void QVBaseModelSpriteContainer::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModel::removeChild(child);
    sprites_.remove(child);
}

void QVBaseModelSpriteContainer::removeAllChildren(int argument) {
    QVModel::removeAllChildren(argument);
    sprites_.clear();
}

engine::Sprite* QVBaseModelSpriteContainer::getSprite(float speedFactor, bool loop) const {
    // A copy of the list, so each sprite model stays alive for the rest of this call.
    const QVSpriteList::Sprites sprites = sprites_.sprites();
    if (sprites.empty()) {
        debugLog("QVBaseModelSpriteContainer::getSprite - no sprites are contained");
        return nullptr;
    }
    engine::Sprite* sprite = sprites.front()->createSprite();
    if (!sprite) {
        debugLog("QVBaseModelSpriteContainer::getSprite - a sprite model does not contain a sprite");
        return nullptr;
    }
    // A single sprite is a still image, with no action.
    if (sprites.size() == 1) return sprite;

    engine::Animation* animation = engine::Animation::create();
    // Frames missing from the cache are skipped, so the animation can have fewer frames than the
    // list has sprites.
    for (const auto& model : sprites)
        if (engine::SpriteFrame* frame = model->spriteFrame()) animation->addSpriteFrame(frame);
    // Example: speedFactor 2 and speed 1 give (1/30)/2, about 0.0167 seconds a frame.
    const double delay = (1.0 / 30.0) / speedFactor / getAnimationSpeed();
    animation->setDelayPerUnit(static_cast<float>(delay));

    engine::ActionInterval* animate = engine::Animate::create(animation);
    engine::Action* action = loop ? static_cast<engine::Action*>(engine::RepeatForever::create(animate))
                                  : engine::Repeat::create(animate, 1);
    // The tag lets a caller find or stop this action on the sprite later.
    action->setTag(kAnimationActionTag);
    sprite->runAction(action);
    return sprite;
}

engine::SpriteFrame* QVBaseModelSpriteContainer::getSpriteFrame(unsigned index) const {
    const QVSpriteList::Sprites sprites = sprites_.sprites();
    if (sprites.empty()) {
        debugLog("QVBaseModelSpriteContainer::getSpriteFrame - no sprites are contained");
        return nullptr;
    }
    // Example: with 3 sprites, index 5 gives the third sprite's frame.
    return sprites[index % sprites.size()]->spriteFrame();
}

engine::Texture2D* QVBaseModelSpriteContainer::getTexture(unsigned index) const {
    const QVSpriteList::Sprites sprites = sprites_.sprites();
    // Unlike getSpriteFrame, this does not wrap; an index past the end gives null.
    if (index >= sprites.size()) return nullptr;
    return sprites[index]->getTexture();
}

unsigned QVBaseModelSpriteContainer::frameIndexAt(float time, std::size_t count) const {
    // A negative or non-finite product (a negative speed, say) counts as frame 0.
    const float frames = getAnimationSpeed() * time * 30.0f;
    // Example: speed 1 and t = 0.5 give 15 frames, which is index 3 with 4 sprites. count must not
    // be zero; both callers return early on an empty list.
    return static_cast<unsigned>(saturatingCast<std::uint32_t>(frames) % count);
}

engine::Size QVBaseModelSpriteContainer::getFrameSizeAt(float time) const {
    const QVSpriteList::Sprites sprites = sprites_.sprites();
    if (sprites.empty()) return engine::Size();
    return sprites[frameIndexAt(time, sprites.size())]->getSize();
}

engine::Size QVBaseModelSpriteContainer::getFrameSourceSizeAt(float time) const {
    const QVSpriteList::Sprites sprites = sprites_.sprites();
    if (sprites.empty()) return engine::Size();
    return sprites[frameIndexAt(time, sprites.size())]->getSourceSize();
}

float QVBaseModelSpriteContainer::getAnimationSpeed() const {
    // A missing attribute reads as 0, unlike the constructor's default of 1.
    return animationSpeed_ ? animationSpeed_->value() : 0.0f;
}
float QVBaseModelSpriteContainer::getDuration() const { return duration_ ? duration_->value() : 0.0f; }
bool QVBaseModelSpriteContainer::getHasAlpha() const { return hasAlpha_ && hasAlpha_->value(); }
bool QVBaseModelSpriteContainer::getExcludedFromAtlas() const {
    return excludedFromAtlas_ && excludedFromAtlas_->value();
}

void QVBaseModelSpriteContainer::setExcludedFromAtlas(bool excluded) {
    // Does nothing when the attribute is missing.
    if (excludedFromAtlas_) excludedFromAtlas_->setValue(excluded);
}
