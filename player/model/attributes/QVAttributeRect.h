#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVAttributeValue.h"

// A rectangle: origin and size.
class QVAttributeRect : public QVAttributeClass<QVAttributeRect, QVAttributeValue<engine::Rect>, "QVAttributeRect"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
