/*
 * Constructors of the placed unit; both only pass on to the identity base.
 */
#include "model/objects/QVModelObjectAssetUnit.h"

QVModelObjectAssetUnit::QVModelObjectAssetUnit(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAssetUnit::QVModelObjectAssetUnit(const QVModelObjectAssetUnit& source) : QVModelIdentity(source) {}
