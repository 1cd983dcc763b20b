/*
 * Builds the square physics shape: an unnamed polygon model holding one default shape, side by
 * side, at the origin.
 */
#include "model/objects/QVObjectShape.h"

#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVModel.h"
#include "model/resources/shapes/QVModelPolygon.h"

std::shared_ptr<QVModelPolygon> makeObjectSquareShape(float side) {
    auto shape = QVModel::makeModel<QVModelPolygon>(std::string());
    shape->addDefaultShape(engine::Size(side, side), engine::Vec2::ZERO, true);
    return shape;
}
