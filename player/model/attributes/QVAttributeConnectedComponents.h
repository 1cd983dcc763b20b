#pragma once

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeClass.h"

// A flag attribute under its own class.
class QVAttributeConnectedComponents : public QVAttributeClass<QVAttributeConnectedComponents, QVAttributeBool, "QVAttributeConnectedComponents"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
