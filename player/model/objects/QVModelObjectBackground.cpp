/*
 * Holds the background's four attributes, made from one row table. It reads image, speed and
 * tiling offset from them, falling back to null or 0 when an attribute is missing.
 */
#include "model/objects/QVModelObjectBackground.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

// Only the first three rows have getters here; "Fixed Rotation" is read through
// fixedRotationAttribute.
const QVAttributeRow QVModelObjectBackground::kAttributes[] = {
    {"Image", &QVModelObjectBackground::image_},
    {"Speed", &QVModelObjectBackground::speed_},
    {"Tiling Offset", &QVModelObjectBackground::tilingOffset_},
    {"Fixed Rotation", &QVModelObjectBackground::fixedRotation_},
};

QVModelObjectBackground::QVModelObjectBackground(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelObjectBackground::QVModelObjectBackground(const QVModelObjectBackground& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSpriteContainer> QVModelObjectBackground::getImage() const {
    return image_ ? image_->sprite() : nullptr;
}

// Both float getters give 0 rather than failing when the attribute pointer is null.
float QVModelObjectBackground::getSpeed() const { return speed_ ? speed_->value() : 0.0f; }

float QVModelObjectBackground::getTilingOffset() const { return tilingOffset_ ? tilingOffset_->value() : 0.0f; }
