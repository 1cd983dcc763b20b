// The character's gun: a shooting spawner unit that rides on the character and
// fires copies of itself, the bullets, while the shoot action is held.
#include <memory>

#include "model/QVModelController.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetUnit.h"

namespace {

constexpr float kBulletSpeed = 60.0f;
constexpr float kShotInterval = 0.25f;
const engine::Size kBareBulletSize{10.0f, 10.0f};

// The size of the animation's first frame; a plain box when it shows no picture.
engine::Size firstFrameSize(const QVModelAnimation& animation) {
    auto frame = animation.getSpriteAt(0);
    auto sprites = frame ? frame->getImage() : nullptr;
    engine::Size size = sprites ? sprites->getFrameSizeAt(0.0f) : engine::Size();
    return size.width > 0.0f && size.height > 0.0f ? size : kBareBulletSize;
}

// The bullet's asset: the animation as its look and shape, and the character's damage.
std::shared_ptr<QVModelAssetObstacle> bulletAsset(const QVModelAssetCharacter& character,
                                                  const std::shared_ptr<QVModelAnimation>& look) {
    auto asset = QVModel::makeModel<QVModelAssetObstacle>(look->name());
    asset->ensureCollisionShape(firstFrameSize(*look), engine::Vec2::ZERO);
    asset->setIdleAnimation(look);
    auto damage = character.firstChildOfClass<QVModelComponentDamage>();
    if (!damage) return asset;
    auto copy = QVModel::makeModel<QVModelComponentDamage>("Damage");
    copy->setDamage(damage->damage());
    copy->setDamageDelay(damage->damageDelay());
    asset->appendChild(copy);
    return asset;
}

std::shared_ptr<QVModelObjectAssetUnit> gunModel(const std::shared_ptr<QVModelAssetObstacle>& bullet, int zDepth) {
    auto gun = QVModel::makeModel<QVModelObjectAssetUnit>(bullet->name());
    gun->setPosition(engine::Vec2::ZERO);
    gun->setAsset(bullet);
    gun->setZDepth(zDepth);
    gun->setLinearVelocity({kBulletSpeed, 0.0f});
    gun->setCollisionType("kNoCollision");
    gun->setDestroyType("kDestroyEnemyCollision");
    gun->setSpawnerEnabled(true);
    gun->setSpawnAction("kShootingSpawning");
    gun->setSpawnRate(kShotInterval);
    gun->setMovementType("kMovementLinear");
    return gun;
}

// Making the gun registers two of its models with the model controller: the
// unit's spawner and the bullet's collision shape. The gun itself is never
// registered and lives only as long as its character, so they leave the
// registry at once; kept there, every world entered would add a pair more for
// the rest of the session.
void unregisterGunParts(const QVModelObjectAssetUnit& gun, const QVModelAssetObstacle& bullet) {
    QVModelController* controller = QVModelController::shared();
    controller->removeModel(gun.spawnerChild());
    controller->removeModel(bullet.getCollisionShape());
}

}  // namespace

QVPObjectAssetUnit* QVPObjectAssetCharacter::gun() const {
    for (engine::Node* child : getChildren()) {
        auto* unit = dynamic_cast<QVPObjectAssetUnit*>(child);
        if (unit && unit->isCharacterPart() && unit->typeFlags() == kCharacter) return unit;
    }
    return nullptr;
}

void QVPObjectAssetCharacter::buildGun(b2World* world) {
    auto asset = characterAsset();
    auto look = asset ? asset->getBulletAnimation() : nullptr;
    // A body made again keeps the gun it has.
    if (!look || look->children().empty() || gun()) return;
    const int zOrder = getLocalZOrder() - 1;
    const std::shared_ptr<QVModelAssetObstacle> bullet = bulletAsset(*asset, look);
    const std::shared_ptr<QVModelObjectAssetUnit> model = gunModel(bullet, zOrder);
    unregisterGunParts(*model, *bullet);
    QVPObjectAssetUnit* made = QVPObjectAssetUnit::create(model);
    made->retain();
    made->setCharacterPart(true);
    // Its body is made in the world layer's space, then it rides on the character.
    if (engine::Node* layer = worldLayer()) layer->addChild(made, zOrder);
    made->setWorldLayer(worldLayer());
    made->initPhysics(world, true);
    made->setTypeFlags(kCharacter);
    made->removeFromParentAndCleanup(false);
    addChild(made, zOrder);
    made->release();
}
