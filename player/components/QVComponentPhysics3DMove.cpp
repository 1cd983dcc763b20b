/*
 * Drives the entity's rigid body from the model's velocities. A bool input switches the component
 * on or off and restarts the countdown from the model's duration. While it is on, each update
 * overwrites the non-zero axes of the body's linear velocity until the countdown ends. A vector
 * input sets the linear or angular velocity at once. Both paths reach the body through the cached
 * physics component, and linear vectors go through directed first.
 */
#include "components/QVComponentPhysics3DMove.h"

#include <btBulletDynamicsCommon.h>

#include "components/QVComponentPhysics3D.h"
#include "model/components/physics/QVModelComponentPhysics3DMove.h"
#include "world3d/QVCompound.h"
#include "world3d/entities/QVEntityAssetCc.h"

QVComponentPhysics3D* QVComponentPhysics3DMove::physics() {
    // Only a found component is cached; while none is found, every call searches the entity's
    // components again.
    if (physics_) return physics_;
    if (QVEntityAssetCc* entity = getEntityAsset()) physics_ = QVCompound::findPhysics3DComponent(entity->components());
    return physics_;
}

engine::Vec3 QVComponentPhysics3DMove::directed(const engine::Vec3& velocity) const {
    auto move = modelCast<QVModelComponentPhysics3DMove>(model());
    const QVEntityAssetCc* entity = getEntityAsset();
    // The vector comes back unchanged without a model of this type, without "Affected Direction",
    // or without an entity.
    if (!move || !move->affectedDirection() || !entity) return velocity;
    return entity->getRotationQuat() * velocity;
}

void QVComponentPhysics3DMove::receiveBool(QVComponent*, QVBaseAttribute*, bool value) {
    auto move = modelCast<QVModelComponentPhysics3DMove>(model());
    if (!move) return;
    // A false value also resets the countdown, so a later update does nothing until a true value
    // arrives.
    QVComponent::setEnabled(value);
    remaining_ = move->duration();
}

// Axes given as 0 stay with the simulation; a NaN axis is given.
void QVComponentPhysics3DMove::update(float dt) {
    if (!isEnabled()) return;
    auto move = modelCast<QVModelComponentPhysics3DMove>(model());
    btRigidBody* body = physics() ? physics_->getRigidBody() : nullptr;
    if (body && move) {
        const engine::Vec3 push = directed(move->linearVelocity());
        btVector3 velocity = body->getLinearVelocity();
        // Example: a push of (0, 5, 0) on a body moving at (3, -2, 1) gives (3, 5, 1).
        if (push.x != 0.0f) velocity.setX(push.x);
        if (push.y != 0.0f) velocity.setY(push.y);
        if (push.z != 0.0f) velocity.setZ(push.z);
        body->setLinearVelocity(velocity);
    }
    // The countdown runs even without a body. With a duration of 0.5 and dt 0.2, the third update
    // reaches -0.1 and switches the component off.
    remaining_ -= dt;
    if (remaining_ <= 0.0f) QVComponent::setEnabled(false);
}

// The body's velocities change without waking it, as a push does.
void QVComponentPhysics3DMove::receiveVec3(QVComponent*, QVBaseAttribute* port, engine::Vec3 value) {
    btRigidBody* body = physics() ? physics_->getRigidBody() : nullptr;
    if (!body || !port || !model()) return;
    // Ports are matched by pointer against the model's attributes, and any other port is ignored.
    if (port == model()->attribute("Angular Velocity")) {
        body->setAngularVelocity(btVector3(value.x, value.y, value.z));
    } else if (port == model()->attribute("Linear Velocity")) {
        const engine::Vec3 velocity = directed(value);
        body->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
    }
}
