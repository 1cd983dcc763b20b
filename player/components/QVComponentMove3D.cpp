/*
 * Moves a 3D entity toward a target built from its starting transform plus the received position
 * and rotation offsets. Without a rigid body, or with a kinematic one, the node is placed
 * directly. Otherwise the body gets velocities proportional to the remaining error, so it closes
 * in over several updates. onInit must run before update, since it caches the entity, its physics
 * component and its starting transform.
 */
#include "components/QVComponentMove3D.h"

#include <btBulletDynamicsCommon.h>

#include "app/QVMath3D.h"
#include "components/QVComponentPhysics3D.h"
#include "model/components/physics/QVModelComponentMove3D.h"
#include "world3d/QVCompound.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {
constexpr float kMove3DRadiansPerDegree = 0.017453292f;
constexpr float kMove3DNodeToBody = 0.02f;
}  // namespace

void QVComponentMove3D::onInit() {
    entity_ = getEntityAsset();
    if (!entity_) return;
    physics_ = QVCompound::findPhysics3DComponent(entity_->components());
    initialTransform_ = entity_->getNodeToParentTransform();
}

void QVComponentMove3D::receiveVec3(QVComponent*, QVBaseAttribute* port, engine::Vec3 value) {
    if (!port || !model()) return;
    if (port == model()->attribute("Position")) positionOffset_ = value;
    else if (port == model()->attribute("Rotation")) rotationOffset_ = value;
}

void QVComponentMove3D::update(float) {
    auto move = modelCast<QVModelComponentMove3D>(model());
    if (!entity_ || !move) return;
    engine::Vec3 start;
    engine::Quaternion startRotation;
    engine::Vec3 startScale;
    decomposeMat4(initialTransform_, &start, &startRotation, &startScale);
    engine::Mat4 turn = engine::Mat4::IDENTITY;
    turn.rotateX(rotationOffset_.x * kMove3DRadiansPerDegree);
    turn.rotateY(rotationOffset_.y * kMove3DRadiansPerDegree);
    turn.rotateZ(rotationOffset_.z * kMove3DRadiansPerDegree);
    const engine::Vec3 target =
        move->affectedDirection() ? initialTransform_.transformPoint(positionOffset_) : start + positionOffset_;
    const engine::Quaternion goal = startRotation * engine::Quaternion::createFromRotationMatrix(turn);
    btRigidBody* body = physics_ ? physics_->getRigidBody() : nullptr;
    if (!body || (body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT)) {
        entity_->setPosition3D(target);
        entity_->setRotationQuat(goal);
        return;
    }
    const btVector3& origin = body->getWorldTransform().getOrigin();
    // A target x of 100 scales to 2, so a body origin at 1.5 with a force of 4 gets an x velocity
    // of 2.
    const engine::Vec3 error = target * kMove3DNodeToBody - engine::Vec3(origin.x(), origin.y(), origin.z());
    const engine::Vec3 velocity = error * move->force();
    // The angular velocity is half the Euler angles of the turn remaining from the node's current
    // rotation to the goal.
    const engine::Vec3 spin = eulerNegZFromQuaternion(goal * entity_->getRotationQuat().getInversed()) * 0.5f;
    body->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
    body->setAngularVelocity(btVector3(spin.x, spin.y, spin.z));
}
