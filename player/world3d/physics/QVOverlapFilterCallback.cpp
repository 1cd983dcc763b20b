#include "world3d/physics/QVOverlapFilterCallback.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "components/QVComponentCollision.h"
#include "components/QVComponentPhysics3D.h"
#include "model/resources/assets/QVModelAsset.h"
#include "world3d/physics/QVPhysicsOwner.h"

namespace {

constexpr int kPathFilter = -5;

bool hasAimedBit(const btBroadphaseProxy* proxy) {
    return (proxy->m_collisionFilterMask & QVOverlapFilterCallback::kAimedBit) != 0;
}

// An aimed owner's filter against the other side: another rigid body must be
// of the aimed asset, and a path shape is met only when aimed at the path.
// A body whose entity or asset is missing matches no filter.
bool aimedMeets(int filter, const QVPhysicsOwner& other) {
    if (other.physics) {
        auto asset = componentAsset(other.physics);
        if (!asset || filter != static_cast<int>(asset->id())) return false;
    }
    return !other.pathShape || filter == kPathFilter;
}

}  // namespace

bool QVOverlapFilterCallback::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    if (!hasAimedBit(proxy0) && !hasAimedBit(proxy1)) return true;
    const btBroadphaseProxy* aimed = hasAimedBit(proxy0) ? proxy0 : proxy1;
    const btBroadphaseProxy* other = aimed == proxy0 ? proxy1 : proxy0;
    const auto* aimedObject = static_cast<const btCollisionObject*>(aimed->m_clientObject);
    const auto* otherObject = static_cast<const btCollisionObject*>(other->m_clientObject);
    if (!aimedObject || !otherObject) return true;
    const QVPhysicsOwner* a = physicsOwnerOf(aimedObject);
    const QVPhysicsOwner* b = physicsOwnerOf(otherObject);
    if (!a || !b) return false;
    if (a->collision) return aimedMeets(a->collision->affectedAssetFilter(), *b);
    if (b->collision) return aimedMeets(b->collision->affectedAssetFilter(), *a);
    if (a->physics) return aimedMeets(a->physics->collisionFilter(), *b);
    return true;
}
