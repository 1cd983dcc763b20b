#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/components/entities/QVModelEntity.h"

// A reference to a 3D entity model.
class QVAttributeEntity : public QVAttributeClass<QVAttributeEntity, QVBaseAttributeModel<QVModelEntity>, "QVAttributeEntity"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
