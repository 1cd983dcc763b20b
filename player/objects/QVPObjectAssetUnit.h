#pragma once

#include "objects/QVPObjectAsset.h"

// A unit: an enemy or friend that moves, shoots and spawns. Declared with
// the kind of unit the world asks about; the units issue builds the rest.
class QVPObjectAssetUnit : public QVPObjectAsset {
public:
    enum UnitType { kEnemy = 2 };

    int unitType() const { return unitType_; }

protected:
    explicit QVPObjectAssetUnit(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
        setTypeFlags(kUnit);
    }
    void setUnitType(int type) { unitType_ = type; }

private:
    int unitType_ = 0;
};
