/*
 * Lets a placed object stand in for an entity asset held among its children. When such a child
 * exists, the proxy's attribute list is its own name and transform followed by the child's other
 * attributes. Its image is then the idle sprites of the child's asset. Without such a child it
 * uses its asset-object base's list and shows no image.
 */
#include "model/objects/QVModelObjectEntityProxy.h"

#include <algorithm>
#include <string_view>

#include "model/components/QVModelEntityAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {

// The proxy's own transform stands in for the entity asset's.
constexpr std::string_view kProxyAttributes[] = {"Name", "Position", "Rotation", "Scale"};

// The name is compared exactly, letter case included, against the four proxy names.
bool isProxyAttribute(const std::string& name) {
    return std::find(std::begin(kProxyAttributes), std::end(kProxyAttributes), name) != std::end(kProxyAttributes);
}

}  // namespace

QVModelObjectEntityProxy::QVModelObjectEntityProxy(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectEntityProxy::QVModelObjectEntityProxy(const QVModelObjectEntityProxy& source) : QVModelIdentity(source) {}

std::shared_ptr<QVModelEntityAsset> QVModelObjectEntityProxy::getEntityAsset() const {
    // The first matching child in children order is used; any later ones are ignored.
    for (const auto& child : children())
        if (auto entityAsset = modelKindCast<QVModelEntityAsset>(child)) return entityAsset;
    return nullptr;
}

std::vector<QVBaseAttribute*> QVModelObjectEntityProxy::attributes() const {
    std::shared_ptr<QVModelEntityAsset> entityAsset = getEntityAsset();
    if (!entityAsset) return QVModelObjectAsset::attributes();
    std::vector<QVBaseAttribute*> list;
    // Example: if the proxy has Name and Position and the entity asset has Position and Speed, the
    // list is Name, Position, Speed.
    for (std::string_view name : kProxyAttributes)
        if (QVBaseAttribute* own = attribute(std::string(name))) list.push_back(own);
    for (QVBaseAttribute* shown : entityAsset->attributes())
        if (!isProxyAttribute(shown->name())) list.push_back(shown);
    return list;
}

std::shared_ptr<QVModelSpriteContainer> QVModelObjectEntityProxy::getImage() const {
    std::shared_ptr<QVModelEntityAsset> entityAsset = getEntityAsset();
    if (!entityAsset) return nullptr;
    std::shared_ptr<QVModelAsset> asset = modelKindCast<QVModelAsset>(entityAsset->asset());
    return asset ? asset->getIdleSprites() : nullptr;
}
