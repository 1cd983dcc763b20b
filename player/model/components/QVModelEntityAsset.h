#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/QVMessagePackMap.h"
#include "model/QVModelIdentity.h"
#include "model/components/QVAttributeOverride.h"
#include "model/components/entities/QVModelEntity.h"
#include "model/resources/assets/QVModelAsset.h"

class QVAttributeAsset;

// A 3D entity that places an asset model in a scene. It may carry attributes of its own
// that mirror settings of the asset (the exposed attributes), so that one placed copy can
// hold values different from the asset's; the "overrides" records name their classes, and
// the attributes are created from them before their values are read.
class QVModelEntityAsset : public QVModelIdentity<QVModelEntityAsset, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityAsset";
    static constexpr const char* kDefaultName = "";

    QVModelEntityAsset(const std::string& name, std::shared_ptr<QVModelAsset> asset);
    // Copies every attribute; the copy exposes its own copies of the exposed ones.
    QVModelEntityAsset(const QVModelEntityAsset& source);

    // A new entity asset places no asset yet.
    static std::shared_ptr<QVModel> create() { return makeModel<QVModelEntityAsset>(kDefaultName, nullptr); }

    void registerKeys() const override;
    // The base record, then one override record per exposed attribute.
    void pack(QVMessagePackMap& map) const override;
    // Creates the exposed attributes that the model does not have yet, then reads the base record.
    void unpack(const QVMessagePackMap& map) override;

    // The asset model this entity places, or none.
    std::shared_ptr<QVModelAsset> asset() const;
    // The owner hears of a different asset; the exposed attributes of the former asset are
    // dropped in every case, also when the asset stays the same.
    void setAsset(std::shared_ptr<QVModelAsset> asset);

    const std::vector<QVBaseAttribute*>& exposedAttributes() const { return exposed_; }
    QVAttributeAsset* assetAttribute() const { return asset_; }

    // The records as an array of maps (an empty list gives an empty array).
    static msgpack::object packOverrides(const std::vector<QVAttributeOverride>& overrides, msgpack::zone& zone);

private:
    void expose(const QVAttributeOverride& description);

    static const QVAttributeRow kAttributes[];

    QVAttributeAsset* asset_ = nullptr;
    std::vector<QVBaseAttribute*> exposed_;
};
