#pragma once

#include <string>

#include "model/QVModel.h"
#include "model/resources/media/QVSpriteList.h"

class QVAttributeFloat;

// Generated half of the atlas model: the packed texture's size and padding, and
// the sprites packed into it (its children of exact class QVModelSprite). The
// model id names the image and its frame list.
class QVBaseModelAtlas : public QVModel {
public:
    explicit QVBaseModelAtlas(const std::string& name);
    // The sprite list starts empty; copyChildren refills it through addChild.
    QVBaseModelAtlas(const QVBaseModelAtlas& source);

    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    // data folder + "/atlases/atlas_ID" + id + ".png" and + ".plist"
    virtual std::string imagePath() const;
    virtual std::string framesPath() const;

    float getWidth() const;
    float getHeight() const;
    float getPadding() const;
    QVAttributeFloat* width() const { return width_; }
    QVAttributeFloat* height() const { return height_; }
    QVAttributeFloat* padding() const { return padding_; }

    const QVSpriteList::Sprites& sprites() const { return sprites_.sprites(); }

private:
    QVAttributeFloat* width_ = nullptr;
    QVAttributeFloat* height_ = nullptr;
    QVAttributeFloat* padding_ = nullptr;
    QVSpriteList sprites_;
};
