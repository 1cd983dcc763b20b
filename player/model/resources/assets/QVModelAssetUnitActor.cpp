/*
 * Constructors of the unit-actor asset, each delegating to QVModelIdentity over
 * QVBaseModelAssetUnitActor.
 */
#include "model/resources/assets/QVModelAssetUnitActor.h"

QVModelAssetUnitActor::QVModelAssetUnitActor(const std::string& name) : QVModelIdentity(name) {}

QVModelAssetUnitActor::QVModelAssetUnitActor(const QVModelAssetUnitActor& source) : QVModelIdentity(source) {}
