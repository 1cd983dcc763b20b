#include "model/objects/QVBaseModelObjectAssetUnit.h"

QVBaseModelObjectAssetUnit::QVBaseModelObjectAssetUnit(const std::string& name) : QVModelObjectAsset(name) {}

QVBaseModelObjectAssetUnit::QVBaseModelObjectAssetUnit(const QVBaseModelObjectAssetUnit& source) : QVModelObjectAsset(source) {}
