#pragma once

#include <string>

#include "model/objects/QVModelObjectAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectAssetUnit : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectAssetUnit(const std::string& name);
    QVBaseModelObjectAssetUnit(const QVBaseModelObjectAssetUnit& source);
};
