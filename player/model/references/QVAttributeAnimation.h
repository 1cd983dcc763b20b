#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeAnimation.h"

// A reference to a sprite animation that each copy clones for itself.
class QVAttributeAnimation : public QVAttributeClass<QVAttributeAnimation, QVBaseAttributeAnimation, "QVAttributeAnimation"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
