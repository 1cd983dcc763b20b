#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVAttributeAsset;
class QVModelAsset;
class QVModelSound;

// A game asset placed at a position: the base of placed characters, power-ups, units and
// the other objects that show an asset.
class QVModelObjectAsset : public QVModelIdentity<QVModelObjectAsset, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectAsset";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAsset(const std::string& name);
    QVModelObjectAsset(const QVModelObjectAsset& source);

    // The asset's own image and "Collision Shape"; none without an asset.
    std::shared_ptr<QVModelSpriteContainer> getImage() const override;
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override;
    // The sound played while the object idles; none here.
    virtual std::shared_ptr<QVModelSound> getIdleSound() const { return nullptr; }

    std::shared_ptr<QVModelAsset> getAsset() const;
    // The owner hears of a real change.
    void setAsset(std::shared_ptr<QVModelAsset> asset);
    // Whether the asset gives a physics shape at the object's scale of state 0 at time 0.
    bool hasValidCollisionShape() const;

    QVAttributeAsset* assetAttribute() const { return asset_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeAsset* asset_ = nullptr;
};
