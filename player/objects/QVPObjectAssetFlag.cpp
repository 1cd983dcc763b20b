/*
 * Draws a flag model as a waving textured triangle strip. The constructor picks a random starting
 * phase and keeps a texture reference, which the destructor releases. Each update lowers the phase
 * by the model's speed. Each draw queues an immediate command whose callback rebuilds the strip
 * from the current phase and draws it at the model's opacity.
 */
#include "objects/QVPObjectAssetFlag.h"

#include "app/QVPerlinNoise.h"
#include "base/QVRandom.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/references/QVAttributeSprite.h"
#include "objects/QVPStripDrawing.h"

QVPObjectAssetFlag* QVPObjectAssetFlag::create(const std::shared_ptr<QVModelObject>& model) {
    auto* flag = new QVPObjectAssetFlag(model);
    flag->autorelease();
    return flag;
}

QVPObjectAssetFlag::QVPObjectAssetFlag(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setTypeFlags(kEffect);
    setCollisionKind(0);
    setLinearMovement(true);
    // Each flag starts at a phase somewhere in [-1, 1], so flags placed side by side don't wave in
    // step.
    phase_ = static_cast<float>(QVRandom::next()) / static_cast<float>(QVRandom::kMax) * 2.0f - 1.0f;
    auto flag = flagModel();
    texture_ = QVPStripDrawing::retainPictureOrEffectMap(flag ? flag->texture()->sprite() : nullptr, "flagMap.png");
}

QVPObjectAssetFlag::~QVPObjectAssetFlag() {
    if (texture_) texture_->release();
}

std::shared_ptr<QVModelObjectFlag> QVPObjectAssetFlag::flagModel() const {
    return modelCast<QVModelObjectFlag>(baseModel());
}

// A fixed 100 by 100 square centred on the flag, measured in the world layer's space even when the
// flag sits under another parent.
engine::Rect QVPObjectAssetFlag::worldRect() const {
    engine::Vec2 at = getPosition();
    if (getParent() && worldLayer() && getParent() != worldLayer())
        at = worldLayer()->convertToNodeSpace(getParent()->convertToWorldSpace(at));
    return {at.x - 50.0f, at.y - 50.0f, 100.0f, 100.0f};
}

void QVPObjectAssetFlag::update(float dt) {
    QVPObjectAsset::update(dt);
    // The speed is scaled by 0.001: a speed of 500 over a 0.016 s frame lowers the phase by 0.008.
    if (auto flag = flagModel()) phase_ -= flag->speed()->value() * dt * 0.001f;
}

std::vector<float> QVPObjectAssetFlag::stripVertices() const {
    std::vector<float> strip;
    auto flag = flagModel();
    if (!flag) return strip;
    strip.reserve(kSegments * 8);
    for (int i = 0; i < kSegments; ++i) {
        // s runs from 0 to 19/20 and never reaches 1, so the last vertex pair sits at 0.95 of the
        // length.
        const float s = static_cast<float>(i) / static_cast<float>(kSegments);
        const float wave = static_cast<float>(perlinNoise1((phase_ * 10.0f + s) * flag->waveLength()->value() / 50.0f)) *
                           flag->waveHeight()->value();
        const float w = flag->startWidth()->value() * (1.0f - s) + flag->getEndWidth() * s;
        const float x = flag->length()->value() * s;
        // Each segment adds a top vertex at wave + w and a bottom one at wave − w. The wave is
        // scaled by s, so the pole end (s = 0) stays still while the free end swings most.
        strip.insert(strip.end(), {x, wave * s + w, s, 0.0f, x, wave * s - w, s, 1.0f});
    }
    return strip;
}

void QVPObjectAssetFlag::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!texture_) return;
    command_.init(getGlobalZOrder(), transform, flags);
    // The callback reads the phase and model when the renderer runs the command, not when it is
    // queued.
    command_.func = [this] { drawNow(); };
    renderer->addCommand(&command_);
}

void QVPObjectAssetFlag::drawNow() {
    auto flag = flagModel();
    if (!flag) return;
    // The model's opacity at time 0 times the node's alpha goes into all four channels, giving a
    // premultiplied white tint.
    const float o = flag->getOpacityAt(0.0f, 0) * alpha();
    QVPStripDrawing::draw(GL_TRIANGLE_STRIP, stripVertices(), 2 * kSegments, texture_->getName(),
                          engine::Color4F(o, o, o, o));
}
