#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVModel.h"
#include "model/resources/media/QVSpriteList.h"

class QVAttributeBool;
class QVAttributeFloat;

namespace engine {
class Sprite;
class SpriteFrame;
class Texture2D;
}  // namespace engine

// Generated half of the sprite container: an ordered list of sprite models
// (its children of exact class QVModelSprite), shown as a still image (one
// sprite) or a frame animation (several) at its "Animation Speed".
class QVBaseModelSpriteContainer : public QVModel {
public:
    // The tag of the animation action that getSprite runs.
    static constexpr int kAnimationActionTag = 76;

    explicit QVBaseModelSpriteContainer(const std::string& name);
    // Copies the offset too; the sprite list starts empty and copyChildren
    // refills it through addChild.
    QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source);

    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    // A sprite of the first frame; with two or more sprites it runs the frame
    // animation at (1/30) / speedFactor / "Animation Speed" seconds a frame,
    // for ever or once. Null (logged) without sprites or without that frame.
    engine::Sprite* getSprite(float speedFactor, bool loop) const;
    // The frame of the sprite at index modulo the count; null (logged) without sprites.
    engine::SpriteFrame* getSpriteFrame(unsigned index) const;
    engine::Texture2D* getTexture(unsigned index) const;
    // "Size" / "SourceSize" of the frame shown t seconds into the animation.
    engine::Size getFrameSizeAt(float time) const;
    engine::Size getFrameSourceSizeAt(float time) const;

    float getAnimationSpeed() const;
    float getDuration() const;
    bool getHasAlpha() const;
    bool getExcludedFromAtlas() const;
    // Clamped into the attribute's bounds; a real change tells the owner.
    void setExcludedFromAtlas(bool excluded);

    const QVSpriteList::Sprites& sprites() const { return sprites_.sprites(); }
    // Not packed; the obstacle asset offsets its default collision box by it.
    const engine::Vec2& offset() const { return offset_; }
    void setOffset(const engine::Vec2& offset) { offset_ = offset; }

private:
    // The index of the frame shown t seconds in, for a non-empty list of count sprites.
    unsigned frameIndexAt(float time, std::size_t count) const;

    QVAttributeFloat* animationSpeed_ = nullptr;
    QVAttributeFloat* duration_ = nullptr;
    QVAttributeBool* excludedFromAtlas_ = nullptr;
    QVAttributeBool* hasAlpha_ = nullptr;
    QVSpriteList sprites_;
    engine::Vec2 offset_;
};
