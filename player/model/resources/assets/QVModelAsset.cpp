#include "model/resources/assets/QVModelAsset.h"

QVModelAsset::QVModelAsset(const std::string& name) : QVModelIdentity(name) {}

QVModelAsset::QVModelAsset(const QVModelAsset& source) : QVModelIdentity(source) {}
