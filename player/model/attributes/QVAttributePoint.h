#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVBaseAttributePoint.h"

// A 2D point attribute.
class QVAttributePoint : public QVAttributeClass<QVAttributePoint, QVBaseAttributePoint, "QVAttributePoint"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
