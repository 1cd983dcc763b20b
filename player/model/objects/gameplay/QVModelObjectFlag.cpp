#include "model/objects/gameplay/QVModelObjectFlag.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVModelObjectFlag;

const QVAttributeRow Self::kAttributes[] = {
    {"Texture", &Self::texture_},
    {"Start Width", &Self::startWidth_, 50.0},
    {"End Width", &Self::endWidth_, 50.0},
    {"Speed", &Self::speed_, 100.0},
    {"Length", &Self::length_, 200.0},
    {"Wave Height", &Self::waveHeight_, 100.0},
    {"Wave Length", &Self::waveLength_, 100.0},
};

Self::QVModelObjectFlag(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
    // The texture is drawn repeated along the strip, which an atlas frame cannot do.
    texture_->setExcludedFromAtlasState(true);
}

Self::QVModelObjectFlag(const Self& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float Self::getEndWidth() const { return endWidth_->value(); }
