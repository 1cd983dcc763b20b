#pragma once

#include "engine/base/Director.h"
#include "engine/math/Vec3.h"

namespace engine {

// Immediate drawing's steps on the director's matrix stacks: the top is
// multiplied by a translation, or by a rotation of degrees about an axis.
void translateMatrix(MATRIX_STACK_TYPE type, float x, float y, float z);
void rotateMatrix(MATRIX_STACK_TYPE type, float degrees, const Vec3& axis);

}  // namespace engine
