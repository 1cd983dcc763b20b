#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVModelAsset.h"

class QVModelAssetActor : public QVModelIdentity<QVModelAssetActor, QVModelAsset> {
public:
    static constexpr const char* kClassName = "QVModelAssetActor";
    static constexpr const char* kDefaultName = "Actor";

    explicit QVModelAssetActor(const std::string& name);
    QVModelAssetActor(const QVModelAssetActor& source);
};
