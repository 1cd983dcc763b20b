#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectAssetCharacter : public QVModelIdentity<QVModelObjectAssetCharacter, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetCharacter";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAssetCharacter(const std::string& name);
    QVModelObjectAssetCharacter(const QVModelObjectAssetCharacter& source);
};
