#include "model/resources/assets/QVModelAssetUnitActorUi.h"

QVModelAssetUnitActorUi::QVModelAssetUnitActorUi(const std::string& name) : QVModelIdentity(name) {}

QVModelAssetUnitActorUi::QVModelAssetUnitActorUi(const QVModelAssetUnitActorUi& source) : QVModelIdentity(source) {}
