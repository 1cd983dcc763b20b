#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "objects/QVPObjectAsset.h"

namespace engine {
class ParticleSystemQuad;
}
class QVModelObjectParticles;
class QVModelObjectParticlesEmitter;

// Shows one engine particle system per emitter of its model. In a world the
// systems live under the world layer, so that free particles stay where they
// were emitted while the object moves; the object steps them itself.
class QVPObjectAssetParticles : public QVPObjectAsset {
public:
    using Emitter = std::pair<std::shared_ptr<QVModelObjectParticlesEmitter>, engine::ParticleSystemQuad*>;

    static QVPObjectAssetParticles* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetParticles() override;

    void createEmitter(const std::shared_ptr<QVModelObjectParticlesEmitter>& emitter);
    void attachEmitter(const QVModelObjectParticlesEmitter& emitter, engine::ParticleSystemQuad* system);
    void configureEmitter(const QVModelObjectParticlesEmitter& emitter, engine::ParticleSystemQuad* system);
    // Every system stops emitting; the living particles finish.
    void stopEmitters();
    // Every system starts again from empty.
    void resume() override;

    void setWorldLayer(engine::Node* worldLayer) override;
    void setAlpha(float alpha) override;
    // Hidden in a world, the systems emit nothing and let the living particles finish.
    void setVisible(bool visible) override;
    void update(float dt) override;

    // The systems in the model's emitter order.
    const std::vector<Emitter>& emitters() const { return emitters_; }

private:
    explicit QVPObjectAssetParticles(const std::shared_ptr<QVModelObject>& model);

    // Where the emitter sits, in the world layer's space.
    engine::Vec2 emitterPositionInWorld(const QVModelObjectParticlesEmitter& emitter) const;
    // Outside a world the object undoes most of its screen's scale, so particles keep a readable size.
    void compensateAncestorScale();

    std::vector<Emitter> emitters_;
    bool reattached_ = false;
};
