#pragma once

#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVAttributeClass.h"

// A 32-bit float attribute, bounded by the largest finite floats.
class QVAttributeFloat : public QVAttributeClass<QVAttributeFloat, QVBaseAttributeFundamental<float>, "QVAttributeFloat"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
