#include "model/components/QVModelEntityAsset.h"

QVModelEntityAsset::QVModelEntityAsset(const std::string& name, std::shared_ptr<QVModel> asset)
    : QVModelIdentity(name), asset_(std::move(asset)) {}

QVModelEntityAsset::QVModelEntityAsset(const QVModelEntityAsset& source)
    : QVModelIdentity(source), asset_(source.asset_) {}
