#pragma once

#include "components/QVComponent.h"

class btPersistentManifold;
class btRigidBody;
struct QVPhysicsOwner;

// The rigid-body component: what the compound, the asset entity and the
// physics world ask of it. Its body and contacts come with the physics work.
class QVComponentPhysics3D : public QVComponent {
public:
    btRigidBody* getRigidBody() const { return nullptr; }
    // True when its model has brain-event children.
    bool hasBrainEvents() const;
    // What the body reacts to: 0 all, -1 to -5 a kind, a positive asset id.
    int collisionFilter() const { return collisionFilter_; }
    void setCollisionFilter(int filter) { collisionFilter_ = filter; }
    // A contact manifold of the last step with another object of the world.
    virtual void onContact(const QVPhysicsOwner& other, btPersistentManifold* manifold);

private:
    int collisionFilter_ = 0;
};
