#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/objects/QVModelObject.h"

// A reference to an object model.
class QVAttributeObject : public QVAttributeClass<QVAttributeObject, QVBaseAttributeModel<QVModelObject>, "QVAttributeObject"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
