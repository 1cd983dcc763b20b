#include "model/objects/QVModelObjectAssetPowerup.h"

QVModelObjectAssetPowerup::QVModelObjectAssetPowerup(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAssetPowerup::QVModelObjectAssetPowerup(const QVModelObjectAssetPowerup& source) : QVModelIdentity(source) {}
