/*
 * Reaches the placed object's asset through its single "Asset" attribute, and takes the image, the
 * physics shape and the shape check from that asset. Each method answers null or false when the
 * attribute is missing or gives no model.
 */
#include "model/objects/QVModelObjectAsset.h"

#include "model/references/QVAttributeAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVModelObjectAsset::kAttributes[] = {
    {"Asset", &QVModelObjectAsset::asset_},
};

QVModelObjectAsset::QVModelObjectAsset(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelObjectAsset::QVModelObjectAsset(const QVModelObjectAsset& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Null both when the attribute pointer is missing and when the attribute yields no model.
std::shared_ptr<QVModelAsset> QVModelObjectAsset::getAsset() const { return asset_ ? asset_->model() : nullptr; }

void QVModelObjectAsset::setAsset(std::shared_ptr<QVModelAsset> asset) {
    // Without the attribute the call does nothing.
    if (asset_) asset_->setModel(std::move(asset));
}

std::shared_ptr<QVModelSpriteContainer> QVModelObjectAsset::getImage() const {
    std::shared_ptr<QVModelAsset> asset = getAsset();
    return asset ? asset->getIdleSprites() : nullptr;
}

std::shared_ptr<QVModelPolygon> QVModelObjectAsset::getCollisionShape() const {
    std::shared_ptr<QVModelAsset> asset = getAsset();
    return asset ? asset->getCollisionShape() : nullptr;
}

bool QVModelObjectAsset::hasValidCollisionShape() const {
    std::shared_ptr<QVModelAsset> asset = getAsset();
    if (!asset) return false;
    // A scale of (2, 0.5) is checked as x 2 and y 0.5; scales at other times or states play no
    // part.
    const engine::Vec2 scale = getScaleAt(0.0f, 0);
    return asset->hasValidCollisionShape(scale.x, scale.y);
}
