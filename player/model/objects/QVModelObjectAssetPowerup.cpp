/*
 * Answers each power-up getter by reading one named attribute of the power-up asset, which
 * getPowerupAsset narrows from "Asset". Floats go through number and whole counts through count.
 * The remaining getters call QVAttributeLookup directly for references, booleans and text. An
 * asset of another kind reaches the lookup as a null pointer.
 */
#include "model/objects/QVModelObjectAssetPowerup.h"

#include "base/QVNumericConversion.h"
#include "model/objects/QVAttributeLookup.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelSound.h"

QVModelObjectAssetPowerup::QVModelObjectAssetPowerup(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAssetPowerup::QVModelObjectAssetPowerup(const QVModelObjectAssetPowerup& source)
    : QVModelIdentity(source) {}

// An asset of another kind gives null, and every getter then falls back to its empty value.
std::shared_ptr<QVModelAssetPowerup> QVModelObjectAssetPowerup::getPowerupAsset() const {
    return modelCast<QVModelAssetPowerup>(getAsset());
}

float QVModelObjectAssetPowerup::number(const char* name) const {
    // The temporary shared pointer outlives the lookup call, because it lasts until the end of
    // this statement.
    return QVAttributeLookup::floatValue(getPowerupAsset().get(), name);
}

// Truncated toward zero; a value beyond the int range stops at its end.
int QVModelObjectAssetPowerup::count(const char* name) const { return saturatingCast<int>(number(name)); }

// Overrides the base, which has no idle sound, so a placed power-up can play the asset's "Idle
// Sound".
std::shared_ptr<QVModelSound> QVModelObjectAssetPowerup::getIdleSound() const {
    return QVAttributeLookup::referenced<QVModelSound>(getPowerupAsset().get(), "Idle Sound");
}

std::shared_ptr<QVModelAnimation> QVModelObjectAssetPowerup::getIdleAnimation() const {
    return QVAttributeLookup::referenced<QVModelAnimation>(getPowerupAsset().get(), "Idle Animation");
}

std::shared_ptr<QVModelAnimation> QVModelObjectAssetPowerup::getStartAnimation() const {
    return QVAttributeLookup::referenced<QVModelAnimation>(getPowerupAsset().get(), "Start Animation");
}

std::shared_ptr<QVModelSound> QVModelObjectAssetPowerup::getStartSound() const {
    return QVAttributeLookup::referenced<QVModelSound>(getPowerupAsset().get(), "Start Sound");
}

std::shared_ptr<QVModelSound> QVModelObjectAssetPowerup::getEndSound() const {
    return QVAttributeLookup::referenced<QVModelSound>(getPowerupAsset().get(), "End Sound");
}

// A "Reward Coins" value of 2.9 gives 2 coins, and -1.5 gives -1.
int QVModelObjectAssetPowerup::getRewardCoins() const { return count("Reward Coins"); }
int QVModelObjectAssetPowerup::getRewardPoints() const { return count("Reward Points"); }
// The keys are passed to the lookup exactly as written here, letter case included.
bool QVModelObjectAssetPowerup::getShowCoinReward() const { return QVAttributeLookup::boolValue(getPowerupAsset().get(), "Show coin reward"); }
bool QVModelObjectAssetPowerup::getShowPointsReward() const { return QVAttributeLookup::boolValue(getPowerupAsset().get(), "Show points reward"); }
// "Appearance Chance" is truncated like the reward counts; no range is enforced here.
int QVModelObjectAssetPowerup::getAppearanceChance() const { return count("Appearance Chance"); }
// The text getters return the reference produced by the lookup; no copy is made here.
const std::string& QVModelObjectAssetPowerup::getPowerupType() const { return QVAttributeLookup::textValue(getPowerupAsset().get(), "Powerup Type"); }
float QVModelObjectAssetPowerup::getCameraShake() const { return number("Camera Shake"); }
float QVModelObjectAssetPowerup::getCameraFlash() const { return number("Camera Flash"); }
float QVModelObjectAssetPowerup::getDuration() const { return number("Duration"); }
const std::string& QVModelObjectAssetPowerup::getAnimationPlacement() const { return QVAttributeLookup::textValue(getPowerupAsset().get(), "Animation Placement"); }
const std::string& QVModelObjectAssetPowerup::getAnimationBehaviour() const { return QVAttributeLookup::textValue(getPowerupAsset().get(), "Animation Behaviour"); }
