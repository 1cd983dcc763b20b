#pragma once

#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVAttributeClass.h"

// A flag attribute (bounds false and true).
class QVAttributeBool : public QVAttributeClass<QVAttributeBool, QVBaseAttributeFundamental<bool>, "QVAttributeBool"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
