#include "model/resources/assets/QVModelAssetActor.h"

QVModelAssetActor::QVModelAssetActor(const std::string& name) : QVModelIdentity(name) {}

QVModelAssetActor::QVModelAssetActor(const QVModelAssetActor& source) : QVModelIdentity(source) {}
