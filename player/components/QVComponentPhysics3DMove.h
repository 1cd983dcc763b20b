#pragma once

#include "components/QVComponent.h"

class QVComponentPhysics3D;

// Pushes the rigid body of its entity: "Enabled" true sets the non-zero axes of
// "Linear Velocity" every update until "Duration" has passed; a vector on
// "Linear Velocity" or "Angular Velocity" sets that velocity at once.
class QVComponentPhysics3DMove : public QVComponent {
public:
    void update(float dt) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override;

    float remaining() const { return remaining_; }

private:
    // The entity's rigid body component, found on first use; none without an entity.
    QVComponentPhysics3D* physics();
    // The vector turned by the entity's rotation when "Affected Direction" is set.
    engine::Vec3 directed(const engine::Vec3& velocity) const;

    QVComponentPhysics3D* physics_ = nullptr;
    float remaining_ = 0.0f;
};
