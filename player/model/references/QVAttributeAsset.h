#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/assets/QVModelAsset.h"

// A reference to an asset model.
class QVAttributeAsset : public QVAttributeClass<QVAttributeAsset, QVBaseAttributeModel<QVModelAsset>, "QVAttributeAsset"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
