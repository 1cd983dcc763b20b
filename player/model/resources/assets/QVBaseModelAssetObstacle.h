#pragma once

#include <memory>
#include <string>

#include "model/resources/assets/QVModelAsset.h"

class QVAttributeAnimation;
class QVAttributeSound;
class QVModelAnimation;
class QVModelSound;

// Generated half of the obstacle asset: its animations and sounds.
class QVBaseModelAssetObstacle : public QVModelAsset {
public:
    explicit QVBaseModelAssetObstacle(const std::string& name);
    QVBaseModelAssetObstacle(const QVBaseModelAssetObstacle& source);

    // The sprites "Idle Animation" was last built from.
    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override;

    std::shared_ptr<QVModelAnimation> getIdleAnimation() const;
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const;
    std::shared_ptr<QVModelSound> getIdleSound() const;
    std::shared_ptr<QVModelSound> getDeathSound() const;
    std::shared_ptr<QVModelSound> getWakeUpSound() const;

    // Refers "Idle Animation" to a model; the owner hears of a real change.
    void setIdleAnimation(const std::shared_ptr<QVModelAnimation>& animation);
    // Builds "Idle Animation" from the container and fits the collision box to
    // it; without a container the box is 10 by 10 around the origin.
    void setIdleSprites(const std::shared_ptr<QVModelSpriteContainer>& sprites);

private:
    QVAttributeAnimation* idleAnimation_ = nullptr;
    QVAttributeAnimation* defeatedAnimation_ = nullptr;
    QVAttributeSound* idleSound_ = nullptr;
    QVAttributeSound* deathSound_ = nullptr;
    QVAttributeSound* wakeUpSound_ = nullptr;
};
