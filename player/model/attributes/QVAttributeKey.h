#pragma once

#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeClass.h"

// A keyboard key code: a signed number attribute under its own class.
class QVAttributeKey : public QVAttributeClass<QVAttributeKey, QVAttributeInt, "QVAttributeKey"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
