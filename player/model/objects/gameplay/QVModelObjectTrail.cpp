#include "model/objects/gameplay/QVModelObjectTrail.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVModelObjectTrail;

const QVAttributeRow Self::kAttributes[] = {
    {"Texture", &Self::texture_},
    {"Start Width", &Self::startWidth_, 15.0},
    {"End Width", &Self::endWidth_, 5.0},
    {"Speed", &Self::speed_, 50.0},
    {"Length", &Self::length_, 300.0},
    {"Wave Height", &Self::waveHeight_},
    {"Wave Length", &Self::waveLength_, 50.0},
};

Self::QVModelObjectTrail(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
    // The texture is drawn repeated along the ribbon, which an atlas frame cannot do.
    texture_->setExcludedFromAtlasState(true);
}

Self::QVModelObjectTrail(const Self& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
