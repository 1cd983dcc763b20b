#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

class QVModelObjectAssetPowerup;

// A collectable. Declared with its kind and collision; the power-up issue
// gives it its effects and rewards.
class QVPObjectAssetPowerup : public QVPObjectAsset {
public:
    static QVPObjectAssetPowerup* create(const std::shared_ptr<QVModelObjectAssetPowerup>& model);

protected:
    explicit QVPObjectAssetPowerup(const std::shared_ptr<QVModelObjectAssetPowerup>& model);
};
