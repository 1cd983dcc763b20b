/*
 * Builds a Bullet discrete dynamics world together with the broadphase, collision configuration,
 * dispatcher and sequential impulse solver it runs on, and wires a ghost pair callback and an
 * overlap filter into the broadphase's pair cache. The dispatcher takes the configuration, and the
 * world takes dispatcher, broadphase, solver and configuration as raw pointers, so the unique
 * pointers must outlive the world. Teardown first empties the world, then destroys the world
 * before any part it points to.
 */
#include "world3d/physics/QVPhysicsWorldParts.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/physics/QVOverlapFilterCallback.h"

QVPhysicsWorldParts::QVPhysicsWorldParts(const engine::Vec3& gravity, float timeWarp, int subSteps)
    : broadphase_(std::make_unique<btDbvtBroadphase>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      ghostPairCallback_(std::make_unique<btGhostPairCallback>()),
      overlapFilter_(std::make_unique<QVOverlapFilterCallback>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<QVDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(gravity.x, gravity.y, gravity.z));
    world_->timeWarp = timeWarp;
    // Stored as a float because that is the field's type; a count of 4 becomes 4.0f.
    world_->subSteps = static_cast<float>(subSteps);
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    // Without the ghost pair callback, ghost objects would never learn which pairs overlap them.
    pairs->setInternalGhostPairCallback(ghostPairCallback_.get());
    pairs->setOverlapFilterCallback(overlapFilter_.get());
}

QVPhysicsWorldParts::~QVPhysicsWorldParts() {
    emptyWorld();
    // The world goes before the solver, configuration, dispatcher and broadphase because it still
    // holds raw pointers to them.
    world_.reset();
    solver_.reset();
    configuration_.reset();
    dispatcher_.reset();
    broadphase_.reset();
    ghostPairCallback_.reset();
    overlapFilter_.reset();
}

// Owners still holding an object find it out of the world; the screen has
// already told them the world is gone.
void QVPhysicsWorldParts::emptyWorld() {
    // Constraints go before objects because they refer to the bodies. Counting down keeps each
    // index that is still to be visited valid as the arrays shrink.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}
