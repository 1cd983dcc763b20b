/*
 * Defines the trail's texture and six float attributes, defaulting to a narrower, longer shape
 * than the flag: start 15, end 5, length 300. Wave Height is the only float row with no value in
 * the table. A new trail creates the attributes and excludes its texture from the atlas; a copy
 * binds the table and builds a fresh square.
 */
#include "model/objects/gameplay/QVModelObjectTrail.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVModelObjectTrail::kAttributes[] = {
    {"Texture", &QVModelObjectTrail::texture_},
    {"Start Width", &QVModelObjectTrail::startWidth_, 15.0},
    {"End Width", &QVModelObjectTrail::endWidth_, 5.0},
    {"Speed", &QVModelObjectTrail::speed_, 50.0},
    {"Length", &QVModelObjectTrail::length_, 300.0},
    {"Wave Height", &QVModelObjectTrail::waveHeight_},
    {"Wave Length", &QVModelObjectTrail::waveLength_, 50.0},
};

QVModelObjectTrail::QVModelObjectTrail(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
    // The texture is drawn repeated along the ribbon, which an atlas frame cannot do.
    texture_->setExcludedFromAtlasState(true);
}

// The atlas exclusion is set only by the name constructor; the copy does not set it again.
QVModelObjectTrail::QVModelObjectTrail(const QVModelObjectTrail& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
