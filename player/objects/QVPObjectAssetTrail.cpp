/*
 * Draws a ribbon behind its node from up to 39 stored points kept in world-layer space. Each
 * update resets point 0 to the node and, when the node has moved more than one spacing, shifts
 * older points down and inserts interpolated ones. It then pushes every point but the head along
 * the trail's axis, plus a sideways noise offset stored per point. draw only queues a command;
 * drawNow builds a textured triangle strip whose width tapers from the start width to the end
 * width. The texture is retained in the constructor and released in the destructor.
 */
#include "objects/QVPObjectAssetTrail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/QVPerlinNoise.h"
#include "base/QVRandom.h"
#include "engine/base/MatrixStack.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/references/QVAttributeSprite.h"
#include "objects/QVPStripDrawing.h"

namespace {

// A quarter turn in radians.
constexpr float kQuarterTurn = 1.57079632679f;
constexpr float kDriftStep = 0.0166f;
constexpr auto kModelView = engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;

engine::Vec2 lerp(const engine::Vec2& from, const engine::Vec2& to, float t) { return from + (to - from) * t; }

}  // namespace

QVPObjectAssetTrail* QVPObjectAssetTrail::create(const std::shared_ptr<QVModelObject>& model) {
    auto* trail = new QVPObjectAssetTrail(model);
    trail->autorelease();
    return trail;
}

QVPObjectAssetTrail::QVPObjectAssetTrail(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setTypeFlags(kEffect);
    setCollisionKind(0);
    setLinearMovement(true);
    // A random offset of roughly 0 to 100 into the noise input, so trails created together do not
    // wave in step.
    phase_ = static_cast<float>(QVRandom::next()) / static_cast<float>(QVRandom::kMax) * 100.0f;
    auto trail = trailModel();
    // The named map is used when the model has no sprite; this retain is balanced by the release
    // in the destructor.
    texture_ = QVPStripDrawing::retainPictureOrEffectMap(trail ? trail->texture()->sprite() : nullptr, "trailMap.png");
}

QVPObjectAssetTrail::~QVPObjectAssetTrail() {
    if (texture_) texture_->release();
}

std::shared_ptr<QVModelObjectTrail> QVPObjectAssetTrail::trailModel() const {
    return modelCast<QVModelObjectTrail>(baseModel());
}

engine::Vec2 QVPObjectAssetTrail::positionInWorldLayer() const {
    const engine::Vec2 layer = worldLayer() ? worldLayer()->getPosition() : engine::Vec2::ZERO;
    // The layer's position is subtracted rather than converted through: a world point (500, 300)
    // with the layer at (200, 0) gives (300, 300), whatever the layer's scale or rotation.
    return convertToWorldSpace(engine::Vec2::ZERO) - layer;
}

void QVPObjectAssetTrail::initPhysics(b2World* world, bool skipInert) {
    (void)world, (void)skipInert;
    // All 40 points start on the node, so the ribbon has no length until the node moves.
    points_.fill(positionInWorldLayer());
}

engine::Rect QVPObjectAssetTrail::worldRect() const {
    engine::Vec2 at = getPosition();
    if (getParent() && worldLayer() && getParent() != worldLayer())
        at = worldLayer()->convertToNodeSpace(getParent()->convertToWorldSpace(at));
    // A fixed 100 by 100 box around the node, however far the points have drifted.
    return {at.x - 50.0f, at.y - 50.0f, 100.0f, 100.0f};
}

void QVPObjectAssetTrail::update(float dt) {
    if (!worldLayer()) return;
    QVPObject::update(dt);
    time_ += dt * 0.5f;
    auto trail = trailModel();
    if (!trail) return;
    // count_ is 0 only before the first update; two coincident points give insertPoints a distance
    // to measure.
    if (count_ == 0) {
        points_[1] = points_[0];
        count_ = 2;
    }
    insertPoints(*trail);
    drift(*trail);
    points_[0] = positionInWorldLayer();
    auto* parent = dynamic_cast<QVPObject*>(getParent());
    if (followsNode() && parent && parent->state() != state()) setState(parent->state());
}

void QVPObjectAssetTrail::insertPoints(const QVModelObjectTrail& trail) {
    const float spacing = trail.length()->value() / static_cast<float>(kCapacity);
    const float distance = points_[0].distance(points_[1]);
    if (!(spacing > 0.0f) || !(distance > spacing)) return;
    // Example: spacing 10 and a move of 35 give n = 3, so the loop inserts points at 1/3 and 2/3
    // of the way from point 1 to the head; a move of 1000 is capped at n = 32, which inserts 31.
    const int n = static_cast<int>(std::min(std::floor(distance / spacing), static_cast<float>(kMaxInsertion)));
    const engine::Vec2 head = points_[0];
    const engine::Vec2 next = points_[1];
    for (int i = 1; i < n; ++i) {
        points_[0] = lerp(next, head, static_cast<float>(i) / static_cast<float>(n));
        // Shifting the whole array moves each wave offset with its point; the last slot's value is
        // dropped.
        for (int k = kCapacity - 1; k >= 1; --k) {
            points_[k] = points_[k - 1];
            waves_[k] = waves_[k - 1];
        }
        // count_ stops at 39 while the array holds 40, so slot 39 is shifted into but never
        // drifted or drawn.
        count_ = std::min(count_ + 1, kMaxPoints);
        // time_ does not change inside the loop, so points inserted in the same frame get the same
        // wave value.
        const float wave = static_cast<float>(perlinNoise1((phase_ + time_) * trail.waveLength()->value() / 50.0f));
        waves_[0] = wave * trail.waveHeight()->value() / 50.0f;
    }
}

void QVPObjectAssetTrail::drift(const QVModelObjectTrail& trail) {
    // Degrees to radians plus a quarter turn: at rotation 0, along is (1, 0) and across is (0, 1).
    const float a = getRotation() * 0.0174532924f + kQuarterTurn;
    const engine::Vec2 along(std::sin(a), std::cos(a));
    const engine::Vec2 across(std::sin(a - kQuarterTurn), std::cos(a - kQuarterTurn));
    const engine::Vec2 step = along * (trail.speed()->value() * kDriftStep);
    // Point 0 is skipped because update resets it to the node. The step ignores dt: speed 60 moves
    // each point about 1 unit per update.
    for (int k = 1; k < count_; ++k) points_[k] += step + across * waves_[k];
}

void QVPObjectAssetTrail::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (state() == kDying || state() == kRemoved || !texture_ || count_ < 2) return;
    command_.init(getGlobalZOrder(), transform, flags);
    command_.func = [this] { drawNow(); };
    renderer->addCommand(&command_);
}

void QVPObjectAssetTrail::drawNow() {
    auto trail = trailModel();
    if (!trail) return;
    engine::Director::getInstance()->pushMatrix(kModelView);
    // The node's own offset is undone, so points stored in world-layer space land in place under
    // the node's transform.
    engine::rotateMatrix(kModelView, trail->getRotationAt(0.0f, 0), engine::Vec3(0.0f, 0.0f, 1.0f));
    const engine::Vec2 at = positionInWorldLayer();
    engine::translateMatrix(kModelView, -at.x, -at.y, 0.0f);

    const float spacing = trail->length()->value() / static_cast<float>(kCapacity);
    // The shift is the part of a spacing not yet covered since the last insertion, times 1/40, so
    // texture coordinates slide between insertions: spacing 10 with the head 4 from point 1 gives
    // 0.015.
    const float shift = spacing > 0.0f ? (spacing - points_[0].distance(points_[1])) / spacing * 0.025f : 0.0f;
    std::vector<float> strip;
    strip.reserve(static_cast<size_t>(count_) * 8);
    for (int k = 0; k + 1 < count_; ++k) {
        const engine::Vec2 d = points_[k] - points_[k + 1];
        engine::Vec2 normal(-d.y, d.x);
        if (normal.length() > 0.0f) normal.normalize();
        // s runs from about 0 at the head to about 1 at point 38 and also drives the width blend.
        const float s = static_cast<float>(k) / static_cast<float>(kMaxPoints) - shift;
        const float w = trail->startWidth()->value() * (1.0f - s) + trail->endWidth()->value() * s;
        const engine::Vec2 left = points_[k] + normal * w;
        const engine::Vec2 right = points_[k] - normal * w;
        // Each point adds a left vertex with v = 0 and a right vertex with v = 1, each as four
        // floats: x, y, u, v.
        strip.insert(strip.end(), {left.x, left.y, s, 0.0f, right.x, right.y, s, 1.0f});
    }
    const float o = trail->getOpacityAt(0.0f, 0) * alpha();
    const engine::Color4F colour(o, o, o, o);
    // Only the first count_ − 1 points emit vertices, two each: 39 points give 76 vertices.
    const int vertices = 2 * count_ - 2;
    QVPStripDrawing::draw(GL_TRIANGLE_STRIP, strip, vertices, texture_->getName(), colour);
    // The same vertices are drawn again as an untextured line strip, followed by the spine through
    // the points.
    QVPStripDrawing::draw(GL_LINE_STRIP, strip, vertices, 0, colour);
    std::vector<float> spine;
    spine.reserve(static_cast<size_t>(count_) * 4);
    for (int k = 0; k + 1 < count_; ++k) spine.insert(spine.end(), {points_[k].x, points_[k].y, 0.0f, 0.0f});
    QVPStripDrawing::draw(GL_LINE_STRIP, spine, count_ - 1, 0, colour);
    engine::Director::getInstance()->popMatrix(kModelView);
}
