#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/components/QVModelEntityAsset.h"

// A reference to an entity-asset model.
class QVAttributeEntityAsset : public QVAttributeClass<QVAttributeEntityAsset, QVBaseAttributeModel<QVModelEntityAsset>, "QVAttributeEntityAsset"> { using QVAttributeClass::QVAttributeClass; };
