#pragma once

#include "components/QVComponent.h"

class btRigidBody;

// The rigid-body component: what the compound and the asset entity ask of it.
// Its body and contacts come with the physics work.
class QVComponentPhysics3D : public QVComponent {
public:
    btRigidBody* getRigidBody() const { return nullptr; }
    // True when its model has brain-event children.
    bool hasBrainEvents() const;
};
