#pragma once

#include <cstdint>

#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVBaseAttributeEnum.h"

// How an edge of the 2D object frame behaves; the 2D world gives the values their meaning.
enum QVObjectFrameEdgeState : std::int32_t {};

// The state of one edge of the object frame.
class QVAttributeFrameEdgeState
    : public QVAttributeClass<QVAttributeFrameEdgeState, QVBaseAttributeEnum<QVObjectFrameEdgeState>,
                              "QVAttributeFrameEdgeState"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
