#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/media/QVModelMesh.h"

// A reference to a mesh model.
class QVAttributeMesh : public QVAttributeClass<QVAttributeMesh, QVBaseAttributeModel<QVModelMesh>, "QVAttributeMesh"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
