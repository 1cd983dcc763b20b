#pragma once

#include "engine/math/AABB.h"
#include "engine/math/Mat4.h"
#include "engine/math/OBB.h"
#include "world3d/entities/QVEntityCc.h"

// A visual component's node box (node units) seen through one of its node's
// transforms, in model units: the axis-aligned box's corners and the
// oriented box's centre and axes are divided by 50, its extents are not.
inline engine::AABB modelUnitBox(const engine::AABB& nodeBox, const engine::Mat4& transform) {
    engine::AABB box = nodeBox.getTransformed(transform);
    if (box.isEmpty()) return box;
    return {box.min / QVEntityCc::kWorldScale, box.max / QVEntityCc::kWorldScale};
}

inline engine::OBB modelUnitOrientedBox(const engine::AABB& nodeBox, const engine::Mat4& transform) {
    engine::OBB box(nodeBox);
    box.transform(transform);
    box.center = box.center / QVEntityCc::kWorldScale;
    box.xAxis = box.xAxis / QVEntityCc::kWorldScale;
    box.yAxis = box.yAxis / QVEntityCc::kWorldScale;
    box.zAxis = box.zAxis / QVEntityCc::kWorldScale;
    return box;
}
