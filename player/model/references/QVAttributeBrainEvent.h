#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/QVModelBrainEvent.h"

// A reference to a brain-event model.
class QVAttributeBrainEvent : public QVAttributeClass<QVAttributeBrainEvent, QVBaseAttributeModel<QVModelBrainEvent>, "QVAttributeBrainEvent"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
