#pragma once

#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVAttributeClass.h"

// A 64-bit float attribute, written as 64-bit floats.
class QVAttributeDouble : public QVAttributeClass<QVAttributeDouble, QVBaseAttributeFundamental<double>, "QVAttributeDouble"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
