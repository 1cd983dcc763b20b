#pragma once

#include "components/QVComponent.h"

namespace engine {
class PUParticleSystem3D;
}

// A 3D particle effect on its asset entity, loaded from its model's effect
// file, running from the start and switched by "Enabled".
class QVComponentParticles : public QVComponent {
public:
    ~QVComponentParticles() override;

    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // None when the effect could not be made.
    engine::PUParticleSystem3D* particleSystem() const { return particleSystem_; }

private:
    engine::PUParticleSystem3D* particleSystem_ = nullptr;
};
