/*
 * Mirror behaviour: each mirror has a colour attribute that defaults to 255 on every channel and a
 * square collision shape built for that instance, and its scale is clamped whenever the scale
 * attribute changes.
 */
#include "model/objects/QVModelObjectMirror.h"

#include <algorithm>

#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

constexpr float kShapeSide = 10.0f;

// A NaN axis is taken as 0 as well.
float limitScale(float axis) {
    // Positive axes are kept up to kMaxScale: 50 becomes 40.96, 2 stays 2 and -1 becomes 0.
    return axis > 0.0f ? std::min(axis, QVModelObjectMirror::kMaxScale) : 0.0f;
}

}  // namespace

const QVAttributeRow QVModelObjectMirror::kAttributes[] = {
    {"Color", &QVModelObjectMirror::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
};

QVModelObjectMirror::QVModelObjectMirror(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// The copy binds the colour attribute that came with the copied base instead of creating a second
// one.
QVModelObjectMirror::QVModelObjectMirror(const QVModelObjectMirror& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVModelObjectMirror::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    QVAttributePoint* scale = scaleAttribute();
    // Only the scale attribute is clamped; a null attribute or any other change is passed on
    // untouched.
    if (attribute && attribute == scale) {
        const engine::Vec2 value = scale->value();
        scale->setValue(engine::Vec2(limitScale(value.x), limitScale(value.y)));
    }
    QVModelIdentity::attributeChanged(attribute, changeKind);
}
