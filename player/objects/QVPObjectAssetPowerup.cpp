#include "objects/QVPObjectAssetPowerup.h"

#include "model/objects/QVModelObjectAssetPowerup.h"

QVPObjectAssetPowerup::QVPObjectAssetPowerup(const std::shared_ptr<QVModelObjectAssetPowerup>& model)
    : QVPObjectAsset(model) {
    setTypeFlags(kPowerup);
    setCollisionKind(1);
}

QVPObjectAssetPowerup* QVPObjectAssetPowerup::create(const std::shared_ptr<QVModelObjectAssetPowerup>& model) {
    auto* powerup = new QVPObjectAssetPowerup(model);
    powerup->autorelease();
    return powerup;
}

const std::string& QVPObjectAssetPowerup::powerupType() const {
    static const std::string none;
    auto placed = modelCast<QVModelObjectAssetPowerup>(objectModel());
    return placed ? placed->getPowerupType() : none;
}
