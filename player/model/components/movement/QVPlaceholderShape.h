#pragma once

#include <memory>

#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"
#include "model/references/QVAttributeShape.h"
#include "model/resources/shapes/QVModelPolygon.h"

// The jump and move models start with a polygon of their own in "Collision Shape", so that
// an editor-made model always has a shape to edit. It is registered with the model when
// the model is (the controller registers what shape attributes refer to).
inline void givePlaceholderShape(QVAttributeShape& shape) {
    shape.setModel(QVModel::makeModel<QVModelPolygon>(std::string()));
}

// Reads the model's connections; when they bind the shape to a polygon of the data, the
// placeholder leaves the controller's registries (and goes with its last owner).
inline void unpackConnectionsDroppingPlaceholder(QVModel& model, QVAttributeShape& shape, const QVMessagePackMap& map) {
    std::shared_ptr<QVModel> placeholder = shape.model();
    model.QVModel::unpackConnections(map);
    if (placeholder && shape.model() != placeholder) QVModelController::shared()->removeModel(placeholder);
}
