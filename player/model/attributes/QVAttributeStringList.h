#pragma once

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeClass.h"

// The chosen item of a list of texts; the list itself is not kept.
class QVAttributeStringList : public QVAttributeClass<QVAttributeStringList, QVAttributeString, "QVAttributeStringList"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
