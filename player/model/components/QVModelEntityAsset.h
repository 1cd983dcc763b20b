#pragma once

#include <memory>
#include <string>

#include "model/QVModel.h"

// A 3D entity that places an asset model in a scene.
class QVModelEntityAsset : public QVModel {
public:
    QVModelEntityAsset(const std::string& name, std::shared_ptr<QVModel> asset)
        : QVModel(name), asset_(std::move(asset)) {}
    QVModelEntityAsset(const QVModelEntityAsset& source) : QVModel(source), asset_(source.asset_) {}

    const char* className() const override { return "QVModelEntityAsset"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<QVModelEntityAsset>(cloneChildren, registerCopy);
    }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVModelEntityAsset>(); }
    static std::shared_ptr<QVModel> create() { return makeModel<QVModelEntityAsset>(std::string(), nullptr); }
    static std::shared_ptr<QVModel> createCopy(const QVModelEntityAsset& source) {
        return makeModel<QVModelEntityAsset>(source);
    }

    // The asset model this entity places, or none.
    std::shared_ptr<QVModel> asset() const { return asset_; }
    void setAsset(std::shared_ptr<QVModel> asset) { asset_ = std::move(asset); }

private:
    std::shared_ptr<QVModel> asset_;
};
