#pragma once

#include "engine/math/Vec2.h"

class QVBaseModelObject;
namespace engine {
class Node;
}

// Whether a touch at the point (in the node's space) lies in the control's
// area: 100 x 100 points scaled by the model's scale at the start, centred on
// the node's origin.
bool isInTouchArea(const QVBaseModelObject& model, const engine::Vec2& pointInNode);
