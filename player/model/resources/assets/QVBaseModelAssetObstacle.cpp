/*
 * Creates and reads the obstacle asset's two animation attributes and three sound attributes. The
 * name constructor makes each one with this asset as owner. The copy constructor binds the members
 * to the attributes of the same names found on the copy. Getters return the referenced models, and
 * setIdleSprites keeps the collision shape in step with the idle animation's sprites.
 */
#include "model/resources/assets/QVBaseModelAssetObstacle.h"

#include "model/QVAttributeNames.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"

QVBaseModelAssetObstacle::QVBaseModelAssetObstacle(const std::string& name)
    : QVModelAsset(name),
      idleAnimation_(new QVAttributeAnimation("Idle Animation"_name, this)),
      defeatedAnimation_(new QVAttributeAnimation("Defeated Animation"_name, this)),
      idleSound_(new QVAttributeSound("Idle Sound"_name, this)),
      deathSound_(new QVAttributeSound("Death Sound"_name, this)),
      wakeUpSound_(new QVAttributeSound("WakeUp Sound"_name, this)) {}

// Members initialize after the QVModelAsset base copy, so the lookups run against the copy. Each
// name must be spelled exactly as in the name constructor to be found.
QVBaseModelAssetObstacle::QVBaseModelAssetObstacle(const QVBaseModelAssetObstacle& source)
    : QVModelAsset(source),
      idleAnimation_(attributeAs<QVAttributeAnimation>("Idle Animation")),
      defeatedAnimation_(attributeAs<QVAttributeAnimation>("Defeated Animation")),
      idleSound_(attributeAs<QVAttributeSound>("Idle Sound")),
      deathSound_(attributeAs<QVAttributeSound>("Death Sound")),
      wakeUpSound_(attributeAs<QVAttributeSound>("WakeUp Sound")) {}

std::shared_ptr<QVModelSpriteContainer> QVBaseModelAssetObstacle::getIdleSprites() const {
    return idleAnimation_ ? idleAnimation_->spriteContainer() : nullptr;
}

std::shared_ptr<QVModelAnimation> QVBaseModelAssetObstacle::getIdleAnimation() const { return idleAnimation_->model(); }

std::shared_ptr<QVModelAnimation> QVBaseModelAssetObstacle::getDefeatedAnimation() const {
    return defeatedAnimation_->model();
}

std::shared_ptr<QVModelSound> QVBaseModelAssetObstacle::getIdleSound() const { return idleSound_->model(); }

std::shared_ptr<QVModelSound> QVBaseModelAssetObstacle::getDeathSound() const { return deathSound_->model(); }

std::shared_ptr<QVModelSound> QVBaseModelAssetObstacle::getWakeUpSound() const { return wakeUpSound_->model(); }

void QVBaseModelAssetObstacle::setIdleAnimation(const std::shared_ptr<QVModelAnimation>& animation) {
    idleAnimation_->setModel(animation);
}

void QVBaseModelAssetObstacle::setIdleSprites(const std::shared_ptr<QVModelSpriteContainer>& sprites) {
    // With no sprites, "Idle Animation" keeps what it had, and only the fallback collision shape
    // is ensured.
    if (!sprites) {
        ensureCollisionShape(engine::Size(10.0f, 10.0f), engine::Vec2());
        return;
    }
    idleAnimation_->setSprites(sprites);
    // The box is fitted to the container read back from the attribute after setSprites, not to the
    // argument directly.
    setCollisionBoxFromSprites(idleAnimation_->spriteContainer());
}
