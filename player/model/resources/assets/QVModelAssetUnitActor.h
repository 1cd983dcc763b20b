/*
 * Declares the unit-actor asset: it adds only its class name and the default name "Unit", and
 * takes everything else from QVBaseModelAssetUnitActor via QVModelAsset.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVBaseModelAssetUnitActor.h"

class QVModelAssetUnitActor : public QVModelIdentity<QVModelAssetUnitActor, QVBaseModelAssetUnitActor> {
public:
    static constexpr const char* kClassName = "QVModelAssetUnitActor";
    static constexpr const char* kDefaultName = "Unit";

    explicit QVModelAssetUnitActor(const std::string& name);
    QVModelAssetUnitActor(const QVModelAssetUnitActor& source);
};
