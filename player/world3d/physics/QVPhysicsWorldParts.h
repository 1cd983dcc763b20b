#pragma once

#include <memory>

#include "engine/math/Vec3.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btGhostPairCallback;
class QVDiscreteDynamicsWorld;
class QVOverlapFilterCallback;

// The Bullet world of a 3D world with every part it runs on, made in Bullet's
// order. Teardown takes every constraint and object still in the world out
// before the world goes, then the parts.
class QVPhysicsWorldParts {
public:
    QVPhysicsWorldParts(const engine::Vec3& gravity, float timeWarp, int subSteps);
    ~QVPhysicsWorldParts();
    QVPhysicsWorldParts(const QVPhysicsWorldParts&) = delete;
    QVPhysicsWorldParts& operator=(const QVPhysicsWorldParts&) = delete;

    QVDiscreteDynamicsWorld* world() const { return world_.get(); }
    btBroadphaseInterface* broadphase() const { return broadphase_.get(); }

private:
    void emptyWorld();

    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btGhostPairCallback> ghostPairCallback_;
    std::unique_ptr<QVOverlapFilterCallback> overlapFilter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<QVDiscreteDynamicsWorld> world_;
};
