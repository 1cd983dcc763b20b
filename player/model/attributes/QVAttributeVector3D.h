#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVBaseAttributeVector3D.h"

// A 3D vector attribute.
class QVAttributeVector3D
    : public QVAttributeClass<QVAttributeVector3D, QVBaseAttributeVector3D, "QVAttributeVector3D"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
