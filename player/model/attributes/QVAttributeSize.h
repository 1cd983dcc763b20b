#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVAttributeValue.h"

// A width and a height.
class QVAttributeSize : public QVAttributeClass<QVAttributeSize, QVAttributeValue<engine::Size>, "QVAttributeSize"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
