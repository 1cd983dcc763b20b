#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectAssetPowerup : public QVModelIdentity<QVModelObjectAssetPowerup, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetPowerup";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAssetPowerup(const std::string& name);
    QVModelObjectAssetPowerup(const QVModelObjectAssetPowerup& source);
};
