/*
 * Runs the Bullet simulation of a 3D world and answers its queries. step scales dt by timeWarp and
 * splits it into subSteps. dispatchContacts then walks sensor ghosts first and dispatcher
 * manifolds second, handing each contact to the component named in the QVPhysicsOwner record
 * stored as the object's user pointer. Sphere queries test a temporary ghost sphere with
 * contactTest, and ray queries collect every hit along the segment. Each query callback screens
 * candidates through queryAdmits, and addToResult turns the objects found into lists of
 * components.
 */
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "components/QVComponentCollision.h"
#include "components/QVComponentPhysics3D.h"
#include "script/QVScriptClasses.h"
#include "world3d/QVWorldScriptContext.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/physics/QVPhysicsOwner.h"

namespace {

btVector3 toBullet(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// The filter every query callback applies to the objects Bullet offers it.
bool queryAdmits(const QVPhysicsQueryFilter& filter, const btBroadphaseProxy* proxy) {
    // With neither an entity nor the asset mask, this is a plain two-way group and mask test: for
    // example, mask 4 and group 1 admit a proxy of group 4 whose own mask has bit 1. Entity and
    // asset filters skip the group and mask check and let the owning component decide.
    if (!filter.entity && filter.mask != QVPhysicsQueryFilter::kAssetMask)
        return (filter.mask & proxy->m_collisionFilterGroup) && (proxy->m_collisionFilterMask & filter.group);
    // In entity or asset mode, an object without a record or component is refused.
    const QVPhysicsOwner* owner = physicsOwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    const QVComponent* component = owner ? physicsOwnerComponent(*owner) : nullptr;
    if (!component) return false;
    if (filter.entity) return component->getEntityAsset() == filter.entity;
    auto asset = componentAsset(component);
    // A filter holding a null asset matches nothing, because a null asset is refused before the
    // comparison.
    return asset && asset == filter.asset;
}

// Copies the filter's group and mask onto the callback's own Bullet fields.
template <class Callback>
void applyFilter(Callback& callback, const QVPhysicsQueryFilter& filter) {
    callback.m_collisionFilterGroup = filter.group;
    callback.m_collisionFilterMask = filter.mask;
}

// Once hit is set, needsCollision refuses every further object, so the test stops caring after the
// first contact.
struct CollisionCheckCallback : btCollisionWorld::ContactResultCallback {
    explicit CollisionCheckCallback(const QVPhysicsQueryFilter& filter) : filter(filter) { applyFilter(*this, filter); }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return !hit && queryAdmits(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                             int, int) override {
        hit = true;
        return 0;
    }
    // Held by reference, so the filter must outlive the callback; each query here keeps both local
    // to one call.
    const QVPhysicsQueryFilter& filter;
    bool hit = false;
};

// addSingleResult runs once per contact point, so the same object can appear in contacts several
// times.
struct MultiCollisionCallback : btCollisionWorld::ContactResultCallback {
    MultiCollisionCallback(const QVPhysicsQueryFilter& filter, const btCollisionObject* testObject)
        : filter(filter), testObject(testObject) {
        applyFilter(*this, filter);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return queryAdmits(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        const btCollisionObject* object = first->getCollisionObject();
        // The test sphere may be on either side of the pair, so the side that is not the sphere is
        // kept.
        if (object == testObject) object = second->getCollisionObject();
        contacts.push_back(object);
        return 0;
    }
    const QVPhysicsQueryFilter& filter;
    const btCollisionObject* testObject;
    std::vector<const btCollisionObject*> contacts;
};

struct RayTestCallback : btCollisionWorld::RayResultCallback {
    RayTestCallback(const QVPhysicsQueryFilter& filter, const btVector3& from, const btVector3& to)
        : filter(filter), rayFrom(from), rayTo(to) {
        applyFilter(*this, filter);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return queryAdmits(filter, proxy); }
    // 1 keeps the ray going, so every hit along the segment is reported.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        const btScalar fraction = result.m_hitFraction;
        // The hit point is interpolated along the segment: from (0,0,0) to (10,0,0) at fraction
        // 0.3 gives (3,0,0). Hits stay in the order Bullet reports them, unsorted by distance.
        hits.emplace_back(result.m_collisionObject, rayFrom * (1 - fraction) + rayTo * fraction);
        return 1;
    }
    const QVPhysicsQueryFilter& filter;
    btVector3 rayFrom;
    btVector3 rayTo;
    std::vector<std::pair<const btCollisionObject*, btVector3>> hits;
};

// Path shapes and the ground are no component, so the results leave them out.
void addToResult(QVPhysicsQueryResult& result, const btCollisionObject* object, const engine::Vec3& point) {
    // A record with both a rigid body and a sensor lands only in bodies.
    const QVPhysicsOwner* owner = physicsOwnerOf(object);
    if (!owner) return;
    if (owner->physics) result.bodies.emplace_back(owner->physics, point);
    else if (owner->collision) result.sensors.emplace_back(owner->collision, point);
}

// A sphere for one query; it never enters the world.
struct QuerySphere {
    QuerySphere(const engine::Vec3& position, float radius) : shape(radius) {
        // The ghost keeps a pointer to the member shape, so the two must stay together at the same
        // address while the query runs.
        ghost.setCollisionShape(&shape);
        ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(position)));
    }
    btSphereShape shape;
    btPairCachingGhostObject ghost;
};

// True when any contact point has a negative distance, meaning real overlap; manifolds with only
// touching or near points do not count.
bool penetrates(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0) return true;
    return false;
}

}  // namespace

QVDiscreteDynamicsWorld::QVDiscreteDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), QVJsObject(worldScriptContext()) {
    // Registers the world with the world script context as a PhysicsWorld object.
    createJsObject(QVScriptClassId::PhysicsWorld, this);
}

QVDiscreteDynamicsWorld::~QVDiscreteDynamicsWorld() = default;

int QVDiscreteDynamicsWorld::step(float dt) {
    // Example: dt 1/60, timeWarp 2 and subSteps 4 give Bullet a time step of 2/60, at most 4
    // substeps and a fixed step of 1/120, so four substeps cover the warped time. With subSteps 0,
    // maxSubSteps is 0 and Bullet takes one variable step of the warped dt.
    const float fixedStep = subSteps > 0.0f ? timeWarp / subSteps * dt : dt;
    return stepSimulation(timeWarp * dt, static_cast<int>(subSteps), fixedStep);
}

void QVDiscreteDynamicsWorld::dispatchContacts() {
    // Sensors are told first, then rigid bodies.
    dispatchSensorContacts();
    dispatchBodyContacts();
}

// A sensor hears of each object once per manifold that penetrates it.
void QVDiscreteDynamicsWorld::dispatchSensorContacts() {
    // The world's pair cache owns the narrow-phase algorithms, so each ghost pair is looked up
    // there to reach its manifolds.
    btOverlappingPairCache* worldPairs = getBroadphase()->getOverlappingPairCache();
    for (int i = 0; i < getNumCollisionObjects(); ++i) {
        // Only pair-caching ghosts whose record has a collision component act as sensors.
        auto* ghost = dynamic_cast<btPairCachingGhostObject*>(btGhostObject::upcast(getCollisionObjectArray()[i]));
        if (!ghost) continue;
        const QVPhysicsOwner* sensor = physicsOwnerOf(ghost);
        if (!sensor || !sensor->collision) continue;
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int p = 0; p < pairs.size(); ++p) {
            btBroadphasePair* pair = worldPairs->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            // manifolds_ is a reused scratch buffer; resize(0) empties it before each pair.
            manifolds_.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size(); ++m) {
                const btPersistentManifold& manifold = *manifolds_[m];
                if (!penetrates(manifold)) continue;
                // The ghost may be either body of the manifold.
                const btCollisionObject* other = manifold.getBody0() == ghost ? manifold.getBody1() : manifold.getBody0();
                if (const QVPhysicsOwner* record = physicsOwnerOf(other)) sensor->collision->onContact(*record);
            }
        }
    }
}

void QVDiscreteDynamicsWorld::dispatchBodyContacts() {
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        // Pairs involving a ghost are left to the sensor pass, so they are not reported here as
        // well.
        if (btGhostObject::upcast(first) || btGhostObject::upcast(second)) continue;
        const QVPhysicsOwner* a = physicsOwnerOf(first);
        const QVPhysicsOwner* b = physicsOwnerOf(second);
        if (!a || !b) continue;
        // Each side that has a rigid body hears of the other side, with the shared manifold.
        if (a->physics) a->physics->onContact(*b, manifold);
        if (b->physics) b->physics->onContact(*a, manifold);
    }
}

bool QVDiscreteDynamicsWorld::checkSphereCollision(const engine::Vec3& position, float radius,
                                                   const QVPhysicsQueryFilter& filter) {
    QuerySphere sphere(position, radius);
    CollisionCheckCallback callback(filter);
    contactTest(&sphere.ghost, callback);
    return callback.hit;
}

QVPhysicsQueryResult QVDiscreteDynamicsWorld::getSphereCollisions(const engine::Vec3& position, float radius,
                                                                  const QVPhysicsQueryFilter& filter) {
    QuerySphere sphere(position, radius);
    MultiCollisionCallback callback(filter, &sphere.ghost);
    contactTest(&sphere.ghost, callback);
    QVPhysicsQueryResult result;
    // Sphere results carry a zero point, since the callback records no position.
    for (const btCollisionObject* object : callback.contacts) addToResult(result, object, engine::Vec3::ZERO);
    return result;
}

QVPhysicsQueryResult QVDiscreteDynamicsWorld::rayTest(const engine::Vec3& from, const engine::Vec3& to,
                                                      const QVPhysicsQueryFilter& filter) {
    RayTestCallback callback(filter, toBullet(from), toBullet(to));
    // Calls Bullet's own ray test with the stored endpoints, which the callback also uses to
    // compute hit points.
    btDiscreteDynamicsWorld::rayTest(callback.rayFrom, callback.rayTo, callback);
    QVPhysicsQueryResult result;
    for (const auto& [object, point] : callback.hits)
        addToResult(result, object, engine::Vec3(point.x(), point.y(), point.z()));
    return result;
}
