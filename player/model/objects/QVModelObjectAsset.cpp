#include "model/objects/QVModelObjectAsset.h"

QVModelObjectAsset::QVModelObjectAsset(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAsset::QVModelObjectAsset(const QVModelObjectAsset& source) : QVModelIdentity(source) {}
