#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"

class QVModelAssetUnitActorUi : public QVModelIdentity<QVModelAssetUnitActorUi, QVModelAssetUnitActor> {
public:
    static constexpr const char* kClassName = "QVModelAssetUnitActorUi";
    static constexpr const char* kDefaultName = "";

    explicit QVModelAssetUnitActorUi(const std::string& name);
    QVModelAssetUnitActorUi(const QVModelAssetUnitActorUi& source);
};
