/*
 * Multiplies the top of a director matrix stack by a translation or a rotation built from a Mat4.
 */
#include "engine/base/MatrixStack.h"

#include "engine/math/Mat4.h"

namespace engine {

void translateMatrix(MATRIX_STACK_TYPE type, float x, float y, float z) {
    Director::getInstance()->multiplyMatrix(type, Mat4::createTranslation(x, y, z));
}

void rotateMatrix(MATRIX_STACK_TYPE type, float degrees, const Vec3& axis) {
    // 0.0174532925 is about pi/180, which converts degrees to radians for Mat4::createRotation.
    Director::getInstance()->multiplyMatrix(type, Mat4::createRotation(axis, degrees * 0.0174532925f));
}

}  // namespace engine
