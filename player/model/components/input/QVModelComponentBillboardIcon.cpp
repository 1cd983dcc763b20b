/*
 * Creates or binds the billboard icon's texture, position and scale attributes from kAttributes
 * and returns their values, with the texture returned as a sprite container. Scale starts at (1,
 * 1), and Position has no default in its row.
 */
#include "model/components/input/QVModelComponentBillboardIcon.h"

#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const QVAttributeRow QVModelComponentBillboardIcon::kAttributes[] = {
    {"Texture", &QVModelComponentBillboardIcon::texture_},
    {"Position", &QVModelComponentBillboardIcon::position_},
    {"Scale", &QVModelComponentBillboardIcon::scale_, engine::Vec2(1.0f, 1.0f)},
};

QVModelComponentBillboardIcon::QVModelComponentBillboardIcon(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // Must come after createAll, which is what sets texture_; before that call the pointer is
    // still null.
    texture_->setExcludedFromAtlasState(true);
}

QVModelComponentBillboardIcon::QVModelComponentBillboardIcon(const QVModelComponentBillboardIcon& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSpriteContainer> QVModelComponentBillboardIcon::texture() const { return texture_->sprite(); }
engine::Vec3 QVModelComponentBillboardIcon::position() const { return position_->value(); }
engine::Vec2 QVModelComponentBillboardIcon::scale() const { return scale_->value(); }
