#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/math/Vec3.h"
#include "script/QVJsObject.h"
#include "world3d/physics/QVPhysicsQueryResult.h"

// The Bullet world of a 3D world: a step scaled by the time warp and split
// into sub steps, the contact dispatch to sensors and rigid bodies, and the
// sphere and ray queries of components and scripts. Every object added to it
// carries a QVPhysicsOwner record as its user pointer.
class QVDiscreteDynamicsWorld : public btDiscreteDynamicsWorld, public QVJsObject {
public:
    QVDiscreteDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                            btCollisionConfiguration* configuration);
    ~QVDiscreteDynamicsWorld() override;

    // One world step of dt seconds; answers the internal steps Bullet took.
    int step(float dt);
    // Tells sensors and then rigid bodies of their contacts after a step.
    void dispatchContacts();

    bool checkSphereCollision(const engine::Vec3& position, float radius, const QVPhysicsQueryFilter& filter);
    QVPhysicsQueryResult getSphereCollisions(const engine::Vec3& position, float radius,
                                             const QVPhysicsQueryFilter& filter);
    using btDiscreteDynamicsWorld::rayTest;
    // Every hit along the whole segment, with its point.
    QVPhysicsQueryResult rayTest(const engine::Vec3& from, const engine::Vec3& to, const QVPhysicsQueryFilter& filter);

    // Read at every step, so scripts' changes apply at the next one.
    float timeWarp = 1.0f;
    float subSteps = 1.0f;

private:
    void dispatchSensorContacts();
    void dispatchBodyContacts();

    btManifoldArray manifolds_;
};
