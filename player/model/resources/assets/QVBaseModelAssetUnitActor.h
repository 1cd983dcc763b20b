#pragma once

#include <string>

#include "model/resources/assets/QVModelAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelAssetUnitActor : public QVModelAsset {
public:
    explicit QVBaseModelAssetUnitActor(const std::string& name);
    QVBaseModelAssetUnitActor(const QVBaseModelAssetUnitActor& source);
};
