/*
 * Constructors of the power-up asset, each delegating to QVModelIdentity over
 * QVBaseModelAssetPowerup.
 */
#include "model/resources/assets/QVModelAssetPowerup.h"

QVModelAssetPowerup::QVModelAssetPowerup(const std::string& name) : QVModelIdentity(name) {}

QVModelAssetPowerup::QVModelAssetPowerup(const QVModelAssetPowerup& source) : QVModelIdentity(source) {}
