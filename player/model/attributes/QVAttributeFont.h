#pragma once

#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeClass.h"

// The name of a font, chosen from a list.
class QVAttributeFont : public QVAttributeClass<QVAttributeFont, QVAttributeStringList, "QVAttributeFont"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
