#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/objects/QVModelObjectAsset.h"

// A reference to a placed-asset object model.
class QVAttributeObjectAsset : public QVAttributeClass<QVAttributeObjectAsset, QVBaseAttributeModel<QVModelObjectAsset>, "QVAttributeObjectAsset"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
