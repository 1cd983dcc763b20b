#include "model/objects/QVModelObjectAssetCharacter.h"

QVModelObjectAssetCharacter::QVModelObjectAssetCharacter(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAssetCharacter::QVModelObjectAssetCharacter(const QVModelObjectAssetCharacter& source) : QVModelIdentity(source) {}
