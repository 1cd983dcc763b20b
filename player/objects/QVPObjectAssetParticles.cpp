/*
 * Shows one engine particle system per model emitter that has a texture. Each system is retained
 * for the object's life and released in the destructor. Each is configured once from its emitter
 * at time 0, runs forever in gravity mode, and has its own scheduled update turned off. With a
 * world layer set, the systems move under that layer and the object positions and steps them in
 * update. Otherwise they stay children of the object at the emitter's position, and the object
 * scales itself against its first ancestor that is not an animation object or a Layer.
 */
#include "objects/QVPObjectAssetParticles.h"

#include <cmath>

#include "base/debugLog.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/scene/Layer.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPAnimationObject.h"

namespace {

// Multiplies all four channels, alpha included, so fading also darkens the colour.
engine::Color4F scaled(const engine::Color4F& colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a * factor};
}

engine::Texture2D* textureOf(const QVModelObjectParticlesEmitter& emitter) {
    const auto& container = emitter.texture()->sprite();
    // An emitter whose sprite reference has no container has no texture, and createEmitter skips
    // it.
    return container ? container->getTexture(0) : nullptr;
}

float withSignOf(float magnitude, float sign) { return sign < 0.0f ? -magnitude : magnitude; }

}  // namespace

QVPObjectAssetParticles* QVPObjectAssetParticles::create(const std::shared_ptr<QVModelObject>& model) {
    auto* particles = new QVPObjectAssetParticles(model);
    particles->autorelease();
    return particles;
}

QVPObjectAssetParticles::QVPObjectAssetParticles(const std::shared_ptr<QVModelObject>& model)
    : QVPObjectAsset(model) {
    setTypeFlags(kEffect);
    setCollisionKind(0);
    setLinearMovement(true);
    // Systems are built in the model's emitter order; a model of another kind gives none.
    if (auto particles = modelCast<QVModelObjectParticles>(model))
        for (const auto& emitter : particles->emitters()) createEmitter(emitter);
}

QVPObjectAssetParticles::~QVPObjectAssetParticles() {
    for (auto& [emitter, system] : emitters_) {
        // Detached with cleanup because in a world the system's parent is the world layer, not
        // this object.
        system->removeFromParentAndCleanup(true);
        system->release();
    }
}

void QVPObjectAssetParticles::createEmitter(const std::shared_ptr<QVModelObjectParticlesEmitter>& emitter) {
    // Emitters without a texture are skipped entirely, so emitters_ can hold fewer entries than
    // the model has emitters.
    if (!emitter || !textureOf(*emitter)) return;
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithTotalParticles(emitter->getTotalParticles());
    if (!system) {
        debugLog("QVPObjectAssetParticles::createEmitter - unable to init emitter");
        return;
    }
    // This retain is the one that the destructor balances.
    system->retain();
    system->setDuration(engine::ParticleSystemQuad::DURATION_INFINITY);
    system->setEmitterMode(engine::ParticleSystemQuad::Mode::GRAVITY);
    attachEmitter(*emitter, system);
    configureEmitter(*emitter, system);
    emitters_.emplace_back(emitter, system);
    // The system's own scheduled update is turned off; in a world, update below steps it instead.
    system->unscheduleUpdate();
}

void QVPObjectAssetParticles::attachEmitter(const QVModelObjectParticlesEmitter& emitter,
                                           engine::ParticleSystemQuad* system) {
    // Held across the detach so that removing it from its old parent cannot free it.
    system->retain();
    system->removeFromParentAndCleanup(false);
    if (engine::Node* layer = worldLayer()) {
        // Tells the next update to reset the systems' z order against the field.
        reattached_ = true;
        layer->addChild(system, fieldZOrder());
    } else {
        addChild(system, getLocalZOrder());
        // Outside a world the position is the emitter's own, in the object's space.
        system->setPosition(emitter.getPositionAt(0.0f, 0));
    }
    system->release();
}

void QVPObjectAssetParticles::configureEmitter(const QVModelObjectParticlesEmitter& e,
                                              engine::ParticleSystemQuad* system) {
    system->setTexture(textureOf(e));
    if (e.getTotalParticles() != system->getTotalParticles()) system->setTotalParticles(e.getTotalParticles());
    system->setEmissionRate(e.emissionRate()->value());
    system->setBlendAdditive(e.blendAdditive()->value());
    system->setPosition(e.getPositionAt(0.0f, 0));
    system->setPosVar(e.getPositionVariable());
    system->setRotation(e.getRotationAt(0.0f, 0));
    // Replaces the z order given by attachEmitter with the emitter's own depth, until update
    // reorders systems attached to a world.
    system->setLocalZOrder(e.zDepthAttribute()->value());
    const engine::Vec2 scale = e.getScaleAt(0.0f, 0);
    system->setScaleX(scale.x);
    system->setScaleY(scale.y);
    system->setStartSize(e.startSize()->value());
    system->setStartSizeVar(e.getStartSizeVariation());
    system->setEndSize(e.endSize()->value());
    system->setEndSizeVar(e.getEndSizeVariation());
    system->setStartSpin(e.startSpin()->value());
    system->setStartSpinVar(e.getStartSpinVariation());
    system->setEndSpin(e.endSpin()->value());
    system->setEndSpinVar(e.getEndSpinVariation());
    system->setGravity(e.gravity()->value());
    system->setRadialAccel(e.radialAcceleration()->value());
    system->setRadialAccelVar(e.getRadialAccelerationVariation());
    system->setSpeed(e.getSpeed());
    system->setSpeedVar(e.getSpeedVariation());
    system->setAngle(e.getAngle());
    system->setAngleVar(e.getAngleVariation());
    system->setLife(e.getLife());
    system->setLifeVar(e.getLifeVariation());
    // The start and end colours are the emitter's colour curve at its two ends, 0 and 1.
    system->setStartColor(e.getColorAt(0.0f));
    system->setEndColor(e.getColorAt(1.0f));
    system->setStartColorVar(e.getColorVariationAt(0.0f));
    system->setEndColorVar(e.getColorVariationAt(1.0f));
    // The model's position type is cast straight to the engine's enum, so their numbering must
    // match.
    system->setPositionType(static_cast<engine::ParticleSystemQuad::PositionType>(e.getPositionType()));
    system->setVisible(!e.getHidden());
}

void QVPObjectAssetParticles::stopEmitters() {
    for (auto& [emitter, system] : emitters_) system->stopSystem();
}

void QVPObjectAssetParticles::resume() {
    QVPObjectAsset::resume();
    for (auto& [emitter, system] : emitters_) system->resetSystem();
}

void QVPObjectAssetParticles::setWorldLayer(engine::Node* layer) {
    QVPObjectAsset::setWorldLayer(layer);
    // Reparents every system under the new layer, or back under the object when the layer is null.
    for (auto& [emitter, system] : emitters_) attachEmitter(*emitter, system);
}

void QVPObjectAssetParticles::setAlpha(float alpha) {
    // Colours are rescaled from the model's values each time rather than from the current ones, so
    // alpha 0.5 followed by 1 restores full colour.
    QVPObjectAsset::setAlpha(alpha);
    for (auto& [e, system] : emitters_) {
        system->setStartColor(scaled(e->getColorAt(0.0f), alpha));
        system->setStartColorVar(scaled(e->getColorVariationAt(0.0f), alpha));
        system->setEndColor(scaled(e->getColorAt(1.0f), alpha));
        system->setEndColorVar(scaled(e->getColorVariationAt(1.0f), alpha));
    }
}

void QVPObjectAssetParticles::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    // Outside a world the systems are children of the object and hide along with it.
    if (!worldLayer()) return;
    for (auto& [e, system] : emitters_) {
        system->setPosition(emitterPositionInWorld(*e));
        system->setEmissionRate(visible ? e->emissionRate()->value() : 0.0f);
        // A zero step applies the new position and rate without advancing the particles.
        system->update(0.0f);
    }
}

engine::Vec2 QVPObjectAssetParticles::emitterPositionInWorld(const QVModelObjectParticlesEmitter& emitter) const {
    return worldLayer()->convertToNodeSpace(convertToWorldSpace(emitter.getPositionAt(0.0f, 0)));
}

void QVPObjectAssetParticles::update(float dt) {
    if (reattached_) {
        reattached_ = false;
        // The systems go one below the field's z order when the object's own z is 0, so field 5
        // gives 4; any other z leaves them at 5.
        const int z = fieldZOrder() - (getLocalZOrder() == 0 ? 1 : 0);
        for (auto& [emitter, system] : emitters_) system->setLocalZOrder(z);
    }
    // Compensation applies only outside a world, where the systems inherit the object's scale.
    if (!worldLayer()) compensateAncestorScale();
    QVPObjectAsset::update(dt);
    if (!worldLayer()) return;
    for (auto& [e, system] : emitters_) {
        // Moved to the emitter's current spot before stepping, so new particles start there while
        // older ones stay where they are in the layer's space.
        system->setPosition(emitterPositionInWorld(*e));
        system->update(dt);
    }
}

void QVPObjectAssetParticles::compensateAncestorScale() {
    engine::Node* ancestor = getParent();
    while (dynamic_cast<QVPAnimationObject*>(ancestor)) ancestor = ancestor->getParent();
    // With no such ancestor, or under a Layer, the object's scale is left as it was.
    if (!ancestor || dynamic_cast<engine::Layer*>(ancestor)) return;
    const float smaller = std::min(std::fabs(ancestor->getScaleX()), std::fabs(ancestor->getScaleY()));
    // Scale 2 gives 0.5 and cancels it exactly; scale 0.5 gives 1.5 rather than 2, so shrinking is
    // only partly undone.
    const float factor = smaller >= 1.0f ? 1.0f / smaller : 2.0f - smaller;
    // Each axis copies the sign of the ancestor's, so ancestor scale (-2, 3) gives (-0.5, 0.5).
    setScaleX(withSignOf(factor, ancestor->getScaleX()));
    setScaleY(withSignOf(factor, ancestor->getScaleY()));
}
