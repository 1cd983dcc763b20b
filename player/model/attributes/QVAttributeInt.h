#pragma once

#include <cstdint>

#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVAttributeClass.h"

// A signed 32-bit number attribute.
class QVAttributeInt : public QVAttributeClass<QVAttributeInt, QVBaseAttributeFundamental<std::int32_t>, "QVAttributeInt"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
