#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelCompound.h"

class QVModelAsset : public QVModelIdentity<QVModelAsset, QVModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelAsset";
    static constexpr const char* kDefaultName = "";

    explicit QVModelAsset(const std::string& name);
    QVModelAsset(const QVModelAsset& source);
};
