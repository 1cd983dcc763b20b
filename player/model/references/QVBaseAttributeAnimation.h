#pragma once

#include <memory>
#include <string>

#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/QVModelAnimation.h"

class QVModelSpriteContainer;

// The reference to a sprite animation. A copy refers to its own clone of the animation, so
// two copies of a model never share one. Beside the reference it keeps the loop setting
// (taken from the animation when the links are read, given to an animation it builds) and
// the sprite container it last built its animation from.
class QVBaseAttributeAnimation : public QVBaseAttributeModel<QVModelAnimation, QVReferenceCopy::Clone> {
public:
    QVBaseAttributeAnimation(const std::string& name, QVModel* owner) : QVBaseAttributeModel(name, owner) {}
    // The copy starts without a container and keeps the source's loop setting.
    QVBaseAttributeAnimation(const std::string& name, QVModel* owner, const QVBaseAttributeAnimation& source)
        : QVBaseAttributeModel(name, owner, source), loop_(source.loop_) {}

    virtual std::shared_ptr<QVModelSpriteContainer> spriteContainer() const { return spriteContainer_; }

    // Makes the referenced animation show the container: an animation of its own (made and
    // registered when there is none) with one image of the container lasting one frame of
    // 1/30 s per sprite. Without a container the animation is left without images.
    void setSpriteContainer(std::shared_ptr<QVModelSpriteContainer> container);
    void setSprites(std::shared_ptr<QVModelSpriteContainer> container) { setSpriteContainer(std::move(container)); }

    bool loop() const { return loop_; }

protected:
    void connectionsRead() override;

private:
    std::shared_ptr<QVModelAnimation> ownAnimation();

    std::shared_ptr<QVModelSpriteContainer> spriteContainer_;
    bool loop_ = true;
};
