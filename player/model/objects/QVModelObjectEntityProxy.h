#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelEntityAsset;

// A 3D entity asset placed in a 2D world or screen: the entity is built from the proxy's
// entity-asset child, whose attributes the proxy shows as its own.
class QVModelObjectEntityProxy : public QVModelIdentity<QVModelObjectEntityProxy, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectEntityProxy";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectEntityProxy(const std::string& name);
    QVModelObjectEntityProxy(const QVModelObjectEntityProxy& source);

    // Without an entity asset, the model's own list. With one, the proxy's "Name",
    // "Position", "Rotation" and "Scale", then the entity asset's other attributes.
    // Records still hold the proxy's own list.
    std::vector<QVBaseAttribute*> attributes() const override;
    // The image of the asset the entity asset places; none without either.
    std::shared_ptr<QVModelSpriteContainer> getImage() const override;

    // The first child that is an entity asset, or none.
    std::shared_ptr<QVModelEntityAsset> getEntityAsset() const;
};
