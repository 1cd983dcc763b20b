#pragma once

#include <cstdint>

#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVAttributeClass.h"

// An unsigned 32-bit number attribute.
class QVAttributeUInt : public QVAttributeClass<QVAttributeUInt, QVBaseAttributeFundamental<std::uint32_t>, "QVAttributeUInt"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
