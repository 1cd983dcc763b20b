#pragma once

#include <string>

#include "model/resources/assets/QVModelAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelAssetCharacter : public QVModelAsset {
public:
    explicit QVBaseModelAssetCharacter(const std::string& name);
    QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source);
};
