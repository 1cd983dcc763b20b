#include "model/objects/QVObjectShape.h"

#include <string>

#include "model/QVModel.h"
#include "model/resources/shapes/QVModelPolygon.h"

std::shared_ptr<QVModelPolygon> makeObjectSquareShape(float) {
    return QVModel::makeModel<QVModelPolygon>(std::string());
}
