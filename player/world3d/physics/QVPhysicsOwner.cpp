/*
 * Helpers that read a Bullet object's owner record and follow it to the owning component and the
 * asset of its entity.
 */
#include "world3d/physics/QVPhysicsOwner.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "components/QVComponentCollision.h"
#include "components/QVComponentPhysics3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "world3d/entities/QVEntityAssetCc.h"

const QVPhysicsOwner* physicsOwnerOf(const btCollisionObject* object) {
    // Casts the user pointer as it stands, so it must be a QVPhysicsOwner or null.
    return object ? static_cast<const QVPhysicsOwner*>(object->getUserPointer()) : nullptr;
}

QVComponent* physicsOwnerComponent(const QVPhysicsOwner& owner) {
    if (owner.physics) return owner.physics;
    return owner.collision;
}

std::shared_ptr<QVModelAsset> componentAsset(const QVComponent* component) {
    const QVEntityAssetCc* entity = component ? component->getEntityAsset() : nullptr;
    // The cast gives null when the entity's model is not an entity asset.
    auto model = entity ? modelKindCast<QVModelEntityAsset>(entity->getModel()) : nullptr;
    return model ? model->asset() : nullptr;
}
