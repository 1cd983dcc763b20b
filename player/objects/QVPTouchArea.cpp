/*
 * Tests a node-space point against a 100-point square scaled by the model's start scale; scale (2,
 * -0.5) gives x in [-100, 100] and y in [-25, 25].
 */
#include "objects/QVPTouchArea.h"

#include <cmath>

#include "model/objects/QVBaseModelObject.h"

bool isInTouchArea(const QVBaseModelObject& model, const engine::Vec2& point) {
    const engine::Vec2 scale = model.getScaleAt(0.0f, 0);
    const float halfWidth = std::fabs(100.0f * scale.x) * 0.5f;
    const float halfHeight = std::fabs(100.0f * scale.y) * 0.5f;
    return point.x >= -halfWidth && point.x <= halfWidth && point.y >= -halfHeight && point.y <= halfHeight;
}
