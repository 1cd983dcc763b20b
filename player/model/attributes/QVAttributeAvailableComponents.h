#pragma once

#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeClass.h"

// The chosen one of the available component kinds.
class QVAttributeAvailableComponents : public QVAttributeClass<QVAttributeAvailableComponents, QVAttributeStringList, "QVAttributeAvailableComponents"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
