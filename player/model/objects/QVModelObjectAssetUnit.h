#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObjectAssetUnit.h"

// A placed unit made from an obstacle asset: scenery, platform, physics body, enemy,
// bullet or wheel.
class QVModelObjectAssetUnit : public QVModelIdentity<QVModelObjectAssetUnit, QVBaseModelObjectAssetUnit> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetUnit";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAssetUnit(const std::string& name);
    QVModelObjectAssetUnit(const QVModelObjectAssetUnit& source);
};
