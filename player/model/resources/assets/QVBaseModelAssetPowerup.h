#pragma once

#include <string>

#include "model/resources/assets/QVModelAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelAssetPowerup : public QVModelAsset {
public:
    explicit QVBaseModelAssetPowerup(const std::string& name);
    QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source);
};
