/*
 * Declares the power-up asset: it adds only its class name and the default name "Powerup", and
 * takes everything else from QVBaseModelAssetPowerup.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVBaseModelAssetPowerup.h"

class QVModelAssetPowerup : public QVModelIdentity<QVModelAssetPowerup, QVBaseModelAssetPowerup> {
public:
    static constexpr const char* kClassName = "QVModelAssetPowerup";
    static constexpr const char* kDefaultName = "Powerup";

    explicit QVModelAssetPowerup(const std::string& name);
    QVModelAssetPowerup(const QVModelAssetPowerup& source);
};
