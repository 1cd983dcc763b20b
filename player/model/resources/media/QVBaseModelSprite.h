#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVModel.h"

class QVAttributeBool;
class QVAttributePoint;
class QVAttributeRect;
class QVAttributeSize;
class QVAttributeString;

namespace engine {
class Sprite;
class SpriteFrame;
class Texture2D;
}  // namespace engine

// Generated half of the sprite model: one image of the game, its sizes, its
// rectangle in its source, its file format and offset. The model id names the
// image files and the frame that a loaded atlas puts in the sprite-frame cache.
class QVBaseModelSprite : public QVModel {
public:
    explicit QVBaseModelSprite(const std::string& name);
    QVBaseModelSprite(const QVBaseModelSprite& source);

    // data folder + "/images/QVModelSprite_ID" (or "/effects/...") + id + "." +
    // "Format"; "" (logged) when the format is not plain letters and digits.
    virtual std::string imagePath() const;
    virtual std::string effectPath() const;

    // "QVModelSprite_ID" + id: the key of this sprite's frame in the sprite-frame cache.
    std::string spriteFrameName() const;
    // A new autoreleased sprite showing the frame, anchored at its centre; null
    // while the frame is not in the cache.
    engine::Sprite* createSprite() const;
    engine::SpriteFrame* spriteFrame() const;
    // The effect image's texture, else the plain image's, mipmapped and
    // repeating; null when neither gives one.
    engine::Texture2D* getTexture() const;

    const engine::Size& getSize() const;
    const engine::Rect& getSourceRect() const;
    const engine::Size& getSourceSize() const;
    const std::string& getFormat() const;
    engine::Vec2 getOffset() const;
    bool getHasAlpha() const;
    const std::string& getImageHash() const;

private:
    QVAttributeSize* size_ = nullptr;
    QVAttributeRect* sourceRect_ = nullptr;
    QVAttributeSize* sourceSize_ = nullptr;
    QVAttributeString* format_ = nullptr;
    QVAttributePoint* offset_ = nullptr;
    QVAttributeBool* hasAlpha_ = nullptr;
    QVAttributeString* imageHash_ = nullptr;
};
