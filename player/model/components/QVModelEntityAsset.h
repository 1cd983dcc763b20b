#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

// A 3D entity that places an asset model in a scene.
class QVModelEntityAsset : public QVModelIdentity<QVModelEntityAsset, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityAsset";
    static constexpr const char* kDefaultName = "";

    QVModelEntityAsset(const std::string& name, std::shared_ptr<QVModel> asset);
    QVModelEntityAsset(const QVModelEntityAsset& source);

    // A new entity asset places no asset yet.
    static std::shared_ptr<QVModel> create() { return makeModel<QVModelEntityAsset>(kDefaultName, nullptr); }

    // The asset model this entity places, or none.
    std::shared_ptr<QVModel> asset() const { return asset_; }
    void setAsset(std::shared_ptr<QVModel> asset) { asset_ = std::move(asset); }

private:
    std::shared_ptr<QVModel> asset_;
};
