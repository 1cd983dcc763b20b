#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/shapes/QVModelPolygon.h"

// A reference to a collision shape (a polygon or a circle) that each copy clones for itself.
class QVAttributeShape : public QVAttributeClass<QVAttributeShape, QVBaseAttributeModel<QVModelPolygon, QVReferenceCopy::Clone>, "QVAttributeShape"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
