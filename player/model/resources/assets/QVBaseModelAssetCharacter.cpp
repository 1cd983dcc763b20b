#include "model/resources/assets/QVBaseModelAssetCharacter.h"

QVBaseModelAssetCharacter::QVBaseModelAssetCharacter(const std::string& name) : QVModelAsset(name) {}

QVBaseModelAssetCharacter::QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source) : QVModelAsset(source) {}
