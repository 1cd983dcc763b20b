/*
 * Constructors of the character asset, each delegating to QVModelIdentity over
 * QVBaseModelAssetCharacter.
 */
#include "model/resources/assets/QVModelAssetCharacter.h"

QVModelAssetCharacter::QVModelAssetCharacter(const std::string& name) : QVModelIdentity(name) {}

QVModelAssetCharacter::QVModelAssetCharacter(const QVModelAssetCharacter& source) : QVModelIdentity(source) {}
