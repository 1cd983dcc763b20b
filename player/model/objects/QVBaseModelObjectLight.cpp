/*
 * Sets up the light's three attributes from one row table, and gives every light, new or copied, a
 * fresh square physics shape built when it is constructed.
 */
#include "model/objects/QVBaseModelObjectLight.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

constexpr float kShapeSide = 10.0f;

}  // namespace

// Radius defaults to 25 and colour to 255 in all four channels; no default is given here for "Cast
// Shadow".
const QVAttributeRow QVBaseModelObjectLight::kAttributes[] = {
    {"Radius", &QVBaseModelObjectLight::radius_, 25.0},
    {"Color", &QVBaseModelObjectLight::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"Cast Shadow", &QVBaseModelObjectLight::castShadow_},
};

QVBaseModelObjectLight::QVBaseModelObjectLight(const std::string& name)
    : QVModelObjectAsset(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectLight::QVBaseModelObjectLight(const QVBaseModelObjectLight& source)
    : QVModelObjectAsset(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
