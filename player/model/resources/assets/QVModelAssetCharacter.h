/*
 * Declares the character asset: it adds no members beyond its class name and an empty default
 * name, and takes everything else from QVBaseModelAssetCharacter.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVBaseModelAssetCharacter.h"

class QVModelAssetCharacter : public QVModelIdentity<QVModelAssetCharacter, QVBaseModelAssetCharacter> {
public:
    static constexpr const char* kClassName = "QVModelAssetCharacter";
    static constexpr const char* kDefaultName = "";

    explicit QVModelAssetCharacter(const std::string& name);
    QVModelAssetCharacter(const QVModelAssetCharacter& source);
};
