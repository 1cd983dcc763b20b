#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelAnimation;
class QVModelAssetPowerup;

// A collectable placed in a 2D world. Its getters pass on the settings of the power-up
// asset; without a power-up asset they answer empty values (none, 0, false, "").
class QVModelObjectAssetPowerup : public QVModelIdentity<QVModelObjectAssetPowerup, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetPowerup";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAssetPowerup(const std::string& name);
    QVModelObjectAssetPowerup(const QVModelObjectAssetPowerup& source);

    // "Asset" when it is exactly a power-up asset.
    std::shared_ptr<QVModelAssetPowerup> getPowerupAsset() const;

    std::shared_ptr<QVModelSound> getIdleSound() const override;

    std::shared_ptr<QVModelAnimation> getIdleAnimation() const;
    std::shared_ptr<QVModelAnimation> getStartAnimation() const;
    std::shared_ptr<QVModelSound> getStartSound() const;
    std::shared_ptr<QVModelSound> getEndSound() const;
    // Counts: the float values truncated toward zero.
    int getRewardCoins() const;
    int getRewardPoints() const;
    bool getShowCoinReward() const;
    bool getShowPointsReward() const;
    int getAppearanceChance() const;
    const std::string& getPowerupType() const;
    float getCameraShake() const;
    float getCameraFlash() const;
    float getDuration() const;
    const std::string& getAnimationPlacement() const;
    const std::string& getAnimationBehaviour() const;

private:
    float number(const char* name) const;
    int count(const char* name) const;
};
