#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModelConsumer.h"
#include "model/resources/QVModelComponent.h"

// A reference to a component model that watches it: the component's changes are this attribute's.
class QVAttributeComponent : public QVAttributeClass<QVAttributeComponent, QVBaseAttributeModelConsumer<QVModelComponent>, "QVAttributeComponent"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
