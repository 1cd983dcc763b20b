/*
 * Constructors that pass on to the identity base, and a helper that builds square physics shapes
 * for subclasses.
 */
#include "model/objects/QVModelObject.h"

#include "model/resources/shapes/QVModelPolygon.h"

QVModelObject::QVModelObject(const std::string& name) : QVModelIdentity(name) {}

QVModelObject::QVModelObject(const QVModelObject& source) : QVModelIdentity(source) {}

std::shared_ptr<QVModelPolygon> QVModelObject::makeSquareShape(float side) {
    // The polygon gets an empty name.
    auto shape = QVModel::makeModel<QVModelPolygon>(std::string());
    shape->addDefaultShape(engine::Size(side, side), engine::Vec2::ZERO, true);
    return shape;
}
