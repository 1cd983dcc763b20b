#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObjectAssetUnit.h"

class QVModelObjectAssetUnit : public QVModelIdentity<QVModelObjectAssetUnit, QVBaseModelObjectAssetUnit> {
public:
    static constexpr const char* kClassName = "QVModelObjectAssetUnit";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAssetUnit(const std::string& name);
    QVModelObjectAssetUnit(const QVModelObjectAssetUnit& source);
};
