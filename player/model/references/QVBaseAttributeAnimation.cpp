/*
 * Builds the animation that shows a sprite container. ownAnimation either strips the referenced
 * animation of its children or creates and binds a new one with the stored loop setting and a 3 s
 * length. setSpriteContainer then adds one image of the container and sets the length from its
 * sprite count. connectionsRead takes the loop setting from the animation once loading has
 * resolved it.
 */
#include "model/references/QVBaseAttributeAnimation.h"

#include <vector>

#include "model/QVModelController.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {
// The length an animation made here gets before it shows any sprite, in seconds.
constexpr float kNewAnimationDuration = 3.0f;
constexpr float kSpritesPerSecond = 30.0f;
}  // namespace

void QVBaseAttributeAnimation::connectionsRead() {
    if (const auto& animation = model()) loop_ = animation->getLoop();
}

// The referenced animation without its children, or a new registered one.
std::shared_ptr<QVModelAnimation> QVBaseAttributeAnimation::ownAnimation() {
    if (std::shared_ptr<QVModelAnimation> animation = model()) {
        // A local copy of the children, so erasing each child does not change the list being
        // walked.
        const std::vector<std::shared_ptr<QVModel>> children = animation->children();
        for (const auto& child : children) animation->eraseChild(child);
        return animation;
    }
    std::shared_ptr<QVModelAnimation> animation = QVModelController::shared()->createAnimation();
    animation->setLoop(loop_);
    animation->setDuration(kNewAnimationDuration);
    rebind(animation);
    return animation;
}

void QVBaseAttributeAnimation::setSpriteContainer(std::shared_ptr<QVModelSpriteContainer> container) {
    // Called before the container is stored, so even an empty container leaves the animation
    // stripped of its images.
    std::shared_ptr<QVModelAnimation> animation = ownAnimation();
    spriteContainer_ = std::move(container);
    if (spriteContainer_) {
        auto image = QVModel::makeModel<QVModelObjectImage>(spriteContainer_->name());
        QVModelController::shared()->addModel(image, -1);
        if (auto* picture = image->attributeAs<QVAttributeSprite>("Image")) picture->setSprite(spriteContainer_);
        animation->appendChild(image);
        // One frame per sprite at 30 per second: 45 sprites give 1.5 s.
        animation->setDuration(static_cast<float>(spriteContainer_->sprites().size()) / kSpritesPerSecond);
    }
    notifyOwner(kValueChanged);
}
