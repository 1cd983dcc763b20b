/*
 * Constructors of the unit-actor asset's generated base, each passing straight to QVModelAsset.
 */
#include "model/resources/assets/QVBaseModelAssetUnitActor.h"

// Gives the asset its name; the base creates the collision attributes.
QVBaseModelAssetUnitActor::QVBaseModelAssetUnitActor(const std::string& name) : QVModelAsset(name) {}

// Copies through QVModelAsset, which finds its attribute pointers again on the copy.
QVBaseModelAssetUnitActor::QVBaseModelAssetUnitActor(const QVBaseModelAssetUnitActor& source) : QVModelAsset(source) {}
