#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVAttributeValue.h"

// A map from strings to strings, replaced as a whole when read.
class QVAttributeStringMap : public QVAttributeClass<QVAttributeStringMap, QVAttributeValue<QVStringMap>, "QVAttributeStringMap"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
