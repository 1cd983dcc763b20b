#include "objects/QVPObjectAssetCharacter.h"

#include "model/objects/QVModelObjectAssetCharacter.h"

QVPObjectAssetCharacter::QVPObjectAssetCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model)
    : QVPObjectAsset(model) {
    setTypeFlags(kCharacter);
    setCollisionKind(1);
    setDestroyType(kDestroyEnemyCollision);
}

QVPObjectAssetCharacter* QVPObjectAssetCharacter::create(const std::shared_ptr<QVModelObjectAssetCharacter>& model) {
    auto* character = new QVPObjectAssetCharacter(model);
    character->autorelease();
    return character;
}
