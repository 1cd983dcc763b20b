#pragma once

#include "components/QVComponent.h"
#include "engine/math/Mat4.h"

class QVComponentPhysics3D;

// Holds its entity at an offset ("Position", "Rotation") from where it stood
// when the world began: it places the node of an entity without a simulated
// body, and steers a simulated body there with velocities scaled by "Force".
class QVComponentMove3D : public QVComponent {
public:
    void update(float dt) override;
    void onInit() override;
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override;

    const engine::Vec3& positionOffset() const { return positionOffset_; }
    const engine::Vec3& rotationOffset() const { return rotationOffset_; }

private:
    QVComponentPhysics3D* physics_ = nullptr;
    QVEntityAssetCc* entity_ = nullptr;
    engine::Mat4 initialTransform_;
    engine::Vec3 positionOffset_;
    engine::Vec3 rotationOffset_;
};
