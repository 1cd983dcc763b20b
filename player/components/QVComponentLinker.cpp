/*
 * Reparents an entity that arrives on any port under this component's entity, keeping its
 * on-screen placement by decomposing the precomputed local matrix into position, rotation and
 * scale.
 */
#include "components/QVComponentLinker.h"

#include "app/QVMath3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

// Local = inverse(owner's world) × arrival's world: the one inversion that keeps it in place.
void QVComponentLinker::receiveEntity(QVComponent*, QVBaseAttribute*, QVEntityCc* value) {
    QVEntityAssetCc* owner = getEntityAsset();
    // A null arrival, a missing owner, or the owner arriving as itself is ignored.
    if (!owner || !value || value == owner) return;
    const engine::Mat4 world = value->getNodeToWorldTransform();
    const engine::Mat4 local = owner->getNodeToWorldTransform().getInversed() * world;
    // The retain keeps the entity alive while it is detached from its old parent, and the final
    // release balances it.
    value->retain();
    value->removeFromParentAndCleanup(false);
    owner->addChild(value);
    engine::Vec3 translation;
    engine::Quaternion rotation;
    engine::Vec3 scale;
    decomposeMat4(local, &translation, &rotation, &scale);
    value->setPosition3D(translation);
    value->setRotationQuat(rotation);
    value->setScaleX(scale.x);
    value->setScaleY(scale.y);
    value->setScaleZ(scale.z);
    value->release();
}
