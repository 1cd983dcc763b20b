/*
 * Places a point relative to the scene's level path. Each update builds a transform from the path
 * anchor plus the received offset, turns it by the received rotation, and emits the transform's
 * translation and its rotation as Euler angles. The offset and rotation persist between updates
 * and stay at their defaults until a vector arrives. Nothing is emitted while no path is
 * reachable.
 */
#include "components/QVComponentLevelPath.h"

#include "app/QVMath3D.h"
#include "model/resources/QVModelComponent.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/path/QVScenePath.h"

namespace {

// Degrees to radians: a received 90 becomes about 1.5708.
constexpr float kLevelPathRadiansPerDegree = 0.017453292f;

}  // namespace

void QVComponentLevelPath::receiveVec3(QVComponent*, QVBaseAttribute* port, engine::Vec3 value) {
    if (!port || !model()) return;
    if (port == model()->attribute("Position")) offset_ = value;
    else if (port == model()->attribute("Rotation")) rotation_ = value;
}

void QVComponentLevelPath::update(float) {
    const QVScenePath* path = scenePath(*this);
    if (!path) return;
    engine::Mat4 placement = engine::Mat4::createTranslation(path->getAnchorPosition() + offset_);
    placement.rotateX(rotation_.x * kLevelPathRadiansPerDegree);
    placement.rotateY(rotation_.y * kLevelPathRadiansPerDegree);
    placement.rotateZ(rotation_.z * kLevelPathRadiansPerDegree);
    // The quaternion is taken from the whole matrix, so the emitted angles combine the X, Y and Z
    // turns.
    const engine::Vec3 turn = eulerNegZFromQuaternion(engine::Quaternion::createFromRotationMatrix(placement));
    emitVec3(modelAttribute("Position Out"), placement.getTranslation());
    emitVec3(modelAttribute("Rotation Out"), turn);
}

QVScenePath* QVComponentLevelPath::scenePath(const QVComponent& component) {
    const QVEntityAssetCc* entity = component.getEntityAsset();
    return entity && entity->scene() ? entity->scene()->getScenePath() : nullptr;
}
