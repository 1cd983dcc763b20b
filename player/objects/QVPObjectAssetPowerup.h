#pragma once

#include <memory>
#include <string>

#include "objects/QVPObjectAsset.h"

class QVModelObjectAssetPowerup;

// A collectable. Declared with its kind and collision; the power-up issue
// gives it its effects and rewards.
class QVPObjectAssetPowerup : public QVPObjectAsset {
public:
    static QVPObjectAssetPowerup* create(const std::shared_ptr<QVModelObjectAssetPowerup>& model);

    // Its asset's "Powerup Type", such as "kPowerupCheckpoint"; empty without an asset.
    const std::string& powerupType() const;
    // True while its effect runs; effects come with the power-up kinds.
    virtual bool isActivated() const { return false; }

protected:
    explicit QVPObjectAssetPowerup(const std::shared_ptr<QVModelObjectAssetPowerup>& model);
};
