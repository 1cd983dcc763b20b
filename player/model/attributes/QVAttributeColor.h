#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVBaseAttributeColor.h"

// A colour attribute (components 0 to 255).
class QVAttributeColor : public QVAttributeClass<QVAttributeColor, QVBaseAttributeColor, "QVAttributeColor"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
