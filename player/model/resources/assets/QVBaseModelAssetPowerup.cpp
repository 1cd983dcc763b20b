#include "model/resources/assets/QVBaseModelAssetPowerup.h"

QVBaseModelAssetPowerup::QVBaseModelAssetPowerup(const std::string& name) : QVModelAsset(name) {}

QVBaseModelAssetPowerup::QVBaseModelAssetPowerup(const QVBaseModelAssetPowerup& source) : QVModelAsset(source) {}
