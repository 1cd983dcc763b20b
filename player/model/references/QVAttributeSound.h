#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/media/QVModelSound.h"

// A reference to a sound model.
class QVAttributeSound : public QVAttributeClass<QVAttributeSound, QVBaseAttributeModel<QVModelSound>, "QVAttributeSound"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
