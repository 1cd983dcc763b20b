/*
 * Defines the flag's texture and six float attributes and builds its square collision body. A new
 * flag creates the attributes and excludes its texture from the atlas. A copy binds the table
 * instead and builds a fresh square of the same side.
 */
#include "model/objects/gameplay/QVModelObjectFlag.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVModelObjectFlag::kAttributes[] = {
    {"Texture", &QVModelObjectFlag::texture_},
    {"Start Width", &QVModelObjectFlag::startWidth_, 50.0},
    {"End Width", &QVModelObjectFlag::endWidth_, 50.0},
    {"Speed", &QVModelObjectFlag::speed_, 100.0},
    {"Length", &QVModelObjectFlag::length_, 200.0},
    {"Wave Height", &QVModelObjectFlag::waveHeight_, 100.0},
    {"Wave Length", &QVModelObjectFlag::waveLength_, 100.0},
};

QVModelObjectFlag::QVModelObjectFlag(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
    // The texture is drawn repeated along the strip, which an atlas frame cannot do.
    texture_->setExcludedFromAtlasState(true);
}

QVModelObjectFlag::QVModelObjectFlag(const QVModelObjectFlag& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Only the end width has a value getter; the other widths are read through their attribute
// accessors.
float QVModelObjectFlag::getEndWidth() const { return endWidth_->value(); }
