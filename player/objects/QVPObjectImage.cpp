/*
 * Shows an image model as a node that holds the model's sprite. Rotation, scale, position and
 * opacity are driven from the model's curves at the node's own animation time and state. build
 * takes the sprite from the model's sprite container and places the node at time 0. update then
 * advances the time each frame; after the model's autohide seconds it fades every child out once,
 * and from then on it no longer writes opacity. restart resets the time and reruns the frame
 * animation, whose action is retained from build until destruction. Pause, resume, colour, z order
 * and blending are passed on to the children as well as the node.
 */
#include "objects/QVPObjectImage.h"

#include <algorithm>
#include <functional>

#include "engine/2d/Action.h"
#include "engine/2d/ActionInterval.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/BlendFunc.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVBaseModelObjectImage.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPScriptContext.h"
#include "script/QVScriptClasses.h"

namespace {

// Visits only the direct children that are sprites; other children are skipped.
void forEachSprite(const engine::Node& node, const std::function<void(engine::Sprite&)>& visit) {
    for (engine::Node* child : node.getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) visit(*sprite);
}

}  // namespace

QVPObjectImage::QVPObjectImage(std::shared_ptr<QVBaseModelObjectImage> model)
    : QVJsObject(applicationScriptContext()), model_(std::move(model)) {}

QVPObjectImage::~QVPObjectImage() {
    // Balances the retain in build.
    if (frameAction_) frameAction_->release();
}

QVPObjectImage* QVPObjectImage::create(const std::shared_ptr<QVBaseModelObjectImage>& model, float speedFactor,
                                       bool loop) {
    // A null model gives null and no node.
    if (!model) return nullptr;
    auto* image = new QVPObjectImage(model);
    image->autorelease();
    image->build(speedFactor, loop);
    image->createJsObject(QVScriptClassId::Image, image);
    return image;
}

void QVPObjectImage::build(float speedFactor, bool loop) {
    if (auto container = model_->getImage()) {
        if (engine::Sprite* sprite = container->getSprite(speedFactor, loop)) {
            spriteChild_ = sprite;
            addChild(sprite);
            // The frame animation is kept and retained so restart can run it again on a sprite
            // that no longer has it.
            frameAction_ = sprite->getActionByTag(kFrameActionTag);
            if (frameAction_) frameAction_->retain();
        }
    }
    // Placed at time 0 and state 0 with the same calls that update uses. update(0) then applies
    // the opacity without moving the time.
    setPosition(positionAt(0.0f, 0));
    setVisible(!model_->getHidden());
    setRotation(model_->getRotationAt(0.0f, 0));
    engine::Vec2 scale = model_->getScaleAt(0.0f, 0);
    setScaleX(scale.x);
    setScaleY(scale.y);
    setUserData(model_.get());
    setContentSize(model_->getContentSizeAt(0.0f));
    update(0.0f);
    // Additive blending is set only when the attribute exists and is true; otherwise the sprite's
    // blend is left untouched.
    if (model_->additiveBlendingAttribute() && model_->additiveBlendingAttribute()->value()) setAdditive(true);
}

engine::Vec2 QVPObjectImage::positionAt(float time, int state) const {
    // With stick-to-edge, the model adjusts the position against the visible screen size.
    if (!model_->getStickToEdge()) return model_->getPositionAt(time, state);
    return model_->getEdgeAdjustedPosition(time, state, engine::Director::getInstance()->getVisibleSize());
}

void QVPObjectImage::restart() {
    if (!model_) return;
    animationTime_ = 0.0f;
    forEachSprite(*this, [this](engine::Sprite& sprite) {
        // A faded image stays faded; otherwise the sprite is made fully opaque until update sets
        // the curve's opacity.
        if (!faded_) sprite.setOpacity(255);
        if (engine::Action* running = sprite.getActionByTag(kFrameActionTag)) {
            // Retained across stopAllActions so the action still exists when it is run again.
            // Stopping also removes any running fade.
            running->retain();
            sprite.stopAllActions();
            sprite.runAction(running);
            running->release();
        } else if (frameAction_) {
            sprite.runAction(frameAction_);
        }
    });
}

void QVPObjectImage::update(float dt) {
    if (!model_) return;
    animationTime_ += dt;
    float autohide = model_->autohideAttribute() ? model_->autohideAttribute()->value() : 0.0f;
    // An autohide of 0 or less never fades. The fade starts only once, and only on a visible image
    // that has not faded.
    if (autohide > 0.0f && isVisible() && !faded_ && animationTime_ >= autohide) {
        for (engine::Node* child : getChildren()) child->runAction(engine::FadeOut::create(kFadeSeconds));
        faded_ = true;
    }
    setRotation(model_->getRotationAt(animationTime_, animationState_));
    engine::Vec2 scale = model_->getScaleAt(animationTime_, animationState_);
    setScaleX(scale.x);
    setScaleY(scale.y);
    setPosition(positionAt(animationTime_, animationState_));
    // After the fade starts, opacity is left to the fade action so update does not undo it.
    if (faded_) return;
    // The curve's opacity times alphaFactor_, clamped to 0..1 and truncated to a byte: 0.5 gives
    // 127, and 0.8 with a factor of 1.5 gives 255.
    float opacity = std::clamp(model_->getOpacityAt(animationTime_, animationState_) * alphaFactor_, 0.0f, 1.0f);
    for (engine::Node* child : getChildren()) child->setOpacity(static_cast<uint8_t>(opacity * 255.0f));
}

engine::Rect QVPObjectImage::getBoundingBox() const {
    // The union of the children's boxes in this node's space, moved into the parent's space. With
    // no children, the zero rect is transformed.
    engine::Rect box = engine::Rect::ZERO;
    bool first = true;
    for (const engine::Node* child : getChildren()) {
        engine::Rect childBox = child->getBoundingBox();
        box = first ? childBox : box.unionWithRect(childBox);
        first = false;
    }
    return engine::RectApplyTransform(box, getNodeToParentTransform());
}

// The node and each sprite child are paused; other children are not.
void QVPObjectImage::pause() {
    engine::Node::pause();
    forEachSprite(*this, [](engine::Sprite& sprite) { sprite.pause(); });
}

void QVPObjectImage::resume() {
    engine::Node::resume();
    forEachSprite(*this, [](engine::Sprite& sprite) { sprite.resume(); });
}

void QVPObjectImage::setColor(const engine::Color3B& color) {
    engine::Node::setColor(color);
    for (engine::Node* child : getChildren()) child->setColor(color);
}

void QVPObjectImage::setGlobalZOrder(float z) {
    engine::Node::setGlobalZOrder(z);
    for (engine::Node* child : getChildren()) child->setGlobalZOrder(z);
}

void QVPObjectImage::setAdditive(bool additive) {
    forEachSprite(*this, [additive](engine::Sprite& sprite) {
        // Switching off sets premultiplied alpha, not whatever blend the sprite started with.
        sprite.setBlendFunc(additive ? engine::BlendFunc::ADDITIVE : engine::BlendFunc::ALPHA_PREMULTIPLIED);
    });
}

void QVPObjectImage::setFrame(unsigned index) {
    auto container = model_ ? model_->getImage() : nullptr;
    if (!container) return;
    forEachSprite(*this, [&](engine::Sprite& sprite) {
        // An index the container has no frame for leaves the sprite's frame as it is.
        if (engine::SpriteFrame* frame = container->getSpriteFrame(index)) sprite.setSpriteFrame(frame);
    });
}

void QVPObjectImage::setAlphaFactor(float factor) {
    alphaFactor_ = factor;
    // update(0) applies the new factor at once without advancing the animation time.
    update(0.0f);
}

void QVPObjectImage::stopFrameAnimations() {
    forEachSprite(*this, [](engine::Sprite& sprite) {
        // Every action of such a sprite stops, a running fade included.
        if (sprite.getActionByTag(kFrameActionTag)) sprite.stopAllActions();
    });
}
