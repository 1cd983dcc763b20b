#include "components/QVComponentPhysics3D.h"

#include "model/components/physics/QVModelComponentPhysics3D.h"

bool QVComponentPhysics3D::hasBrainEvents() const {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    return physics && !physics->brainEvents().empty();
}

void QVComponentPhysics3D::onContact(const QVPhysicsOwner&, btPersistentManifold*) {}
