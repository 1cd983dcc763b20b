#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

class QVModelObjectAssetCharacter;

// The controlled character. Declared with its kind, collision and the power-up
// question that contact damage asks; the character issue gives it its body
// and controls.
class QVPObjectAssetCharacter : public QVPObjectAsset {
public:
    static QVPObjectAssetCharacter* create(const std::shared_ptr<QVModelObjectAssetCharacter>& model);

    bool hasActivePowerups() const override { return activePowerups_ > 0; }
    void setActivePowerups(int count) { activePowerups_ = count; }

protected:
    explicit QVPObjectAssetCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model);

private:
    int activePowerups_ = 0;
};
