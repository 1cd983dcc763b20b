/*
 * Loads a 3D particle effect from its model's effect path when attached to a compound and hangs it
 * under the asset entity with the entity's camera mask. Its position and uniform scale come from
 * the model, each multiplied by the entity world scale. The system starts at once; a bool on
 * "Enabled" later starts or stops it, and the destructor releases the extra reference taken at
 * load.
 */
#include "components/QVComponentParticles.h"

#include "base/debugLog.h"
#include "components/QVLogOnce.h"
#include "engine/3d/PUParticleSystem3D.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "world3d/entities/QVEntityAssetCc.h"

QVComponentParticles::~QVComponentParticles() {
    // Balances the retain taken after the system was created.
    if (particleSystem_) particleSystem_->release();
}

void QVComponentParticles::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    auto particles = modelCast<QVModelComponentParticles>(model());
    QVEntityAssetCc* entity = getEntityAsset();
    if (!particles || !entity) return;
    particleSystem_ = engine::PUParticleSystem3D::create(particles->effectPath(), "pu_example.material");
    if (!particleSystem_) {
        if (firstMediaFailure(particles->id()))
            debugLog("[QVComponentParticles] effect \"%s\" cannot be loaded", particles->effectPath().c_str());
        return;
    }
    // Kept so the system stays valid for signals even after the entity lets go of its children.
    particleSystem_->retain();
    particleSystem_->startParticleSystem();
    // Model units become node units through the world scale.
    particleSystem_->setPosition3D(particles->position() * QVEntityCc::kWorldScale);
    const float scale = particles->scale() * QVEntityCc::kWorldScale;
    particleSystem_->setScale(scale);
    particleSystem_->setScaleY(scale);
    particleSystem_->setScaleZ(scale);
    particleSystem_->setCameraMask(entity->getCameraMask(), true);
    entity->addChild(particleSystem_);
}

void QVComponentParticles::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // Bools on other ports, or any that arrive when no effect was loaded, are ignored.
    if (!particleSystem_ || !port || port != modelAttribute("Enabled")) return;
    if (value) particleSystem_->startParticleSystem();
    else particleSystem_->stopParticleSystem();
}
