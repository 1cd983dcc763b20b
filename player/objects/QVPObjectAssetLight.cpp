/*
 * Builds and draws a 2D light as a polygon around its centre. Each update collects candidate
 * directions: the four corners of the radius square and, when shadows are on, nudged corners of
 * nearby polygon fixtures and tangent points of nearby circles. It then casts a ray along each
 * candidate and records, in points relative to the light, where the light stops. The draw callback
 * sorts these outputs by angle and renders them as a triangle fan around output 0, textured with a
 * light map. initPhysics only keeps the world pointer.
 */
#include "objects/QVPObjectAssetLight.h"

#include <algorithm>
#include <cmath>

#include "app/QVPSettingsController.h"
#include "engine/base/MatrixStack.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectLight.h"
#include "objects/QVLightFixturesCallbacks.h"
#include "objects/QVPStripDrawing.h"

namespace {

// In metres. Candidates are pushed this far along an edge so their rays pass just beside a corner
// rather than stopping on it.
constexpr float kNudge = 0.005f;
// This is single-precision epsilon. A vector shorter than this is returned unnormalised rather
// than divided by a near-zero length.
constexpr float kTinyLength = 1.1920929e-7f;
constexpr auto kModelView = engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;

b2Vec2 toBox2D(const engine::Vec2& v) { return {v.x, v.y}; }
engine::Vec2 fromBox2D(const b2Vec2& v) { return {v.x, v.y}; }

engine::Vec2 normalised(const engine::Vec2& v) {
    const float length = v.length();
    return length < kTinyLength ? v : v * (1.0f / length);
}

// Turns the vector anticlockwise by the given angle.
engine::Vec2 rotated(const engine::Vec2& v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

QVPObjectAssetLight* QVPObjectAssetLight::create(const std::shared_ptr<QVModelObject>& model) {
    auto* light = new QVPObjectAssetLight(model);
    light->autorelease();
    return light;
}

QVPObjectAssetLight::QVPObjectAssetLight(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setTypeFlags(kEffect);
    setCollisionKind(0);
    setLinearMovement(true);
    lightMap_ = QVPStripDrawing::effectMap("lightMap.png");
    if (lightMap_) lightMap_->retain();
}

QVPObjectAssetLight::~QVPObjectAssetLight() {
    if (lightMap_) lightMap_->release();
}

std::shared_ptr<QVModelObjectLight> QVPObjectAssetLight::lightModel() const {
    // Once the light is removed this returns null, so update, worldRect and draw all do nothing
    // from then on.
    return modelDropped_ ? nullptr : modelCast<QVModelObjectLight>(baseModel());
}

void QVPObjectAssetLight::initPhysics(b2World* world, bool skipInert) {
    (void)skipInert;
    world_ = world;
}

void QVPObjectAssetLight::setState(int newState) {
    QVPObjectAsset::setState(newState);
    if (newState == kRemoved) modelDropped_ = true;
}

engine::Vec2 QVPObjectAssetLight::positionInWorldLayer() const {
    engine::Vec2 at = getPosition();
    if (getParent() && worldLayer() && getParent() != worldLayer())
        at = worldLayer()->convertToNodeSpace(getParent()->convertToWorldSpace(at));
    return at;
}

engine::Rect QVPObjectAssetLight::worldRect() const {
    auto light = lightModel();
    if (!light) return engine::Rect::ZERO;
    // The radius attribute is in metres and the rect is in points.
    const float half = light->radiusAttribute()->value() * kPointsPerMetre;
    const engine::Vec2 at = positionInWorldLayer();
    return {at.x - half, at.y - half, 2.0f * half, 2.0f * half};
}

void QVPObjectAssetLight::addOutput(const engine::Vec2& metres) {
    // Outputs are stored in points, and any beyond kMaxOutputs are dropped.
    if (outputCount_ < kMaxOutputs) outputs_[static_cast<size_t>(outputCount_++)] = metres * kPointsPerMetre;
}

void QVPObjectAssetLight::addCandidate(const engine::Vec2& candidate, const engine::Vec2& offset) {
    if (candidateCount_ >= kCapacity) return;
    candidates_[static_cast<size_t>(candidateCount_)] = candidate;
    offsets_[static_cast<size_t>(candidateCount_++)] = offset;
}

void QVPObjectAssetLight::update(float dt) {
    auto light = lightModel();
    if (!light) return;
    QVPObject::update(dt);
    // Both counts are reset before the early returns, so a hidden or world-less light keeps no
    // outputs and draw skips it.
    outputCount_ = 0;
    candidateCount_ = 0;
    if (!world_ || !isVisible()) return;
    // Output 0 is the fan's centre. The rim points follow from index 1.
    outputs_[0] = engine::Vec2::ZERO;
    outputCount_ = 1;
    const engine::Vec2 centre = positionInWorldLayer() * kMetresPerPoint;
    const float r = light->radiusAttribute()->value();
    // The square's corners are at ±r metres from the centre, so an unshadowed light fills a 2r by
    // 2r square.
    for (const engine::Vec2& corner : {engine::Vec2(-r, -r), engine::Vec2(-r, r), engine::Vec2(r, r), engine::Vec2(r, -r)})
        addCandidate(corner, engine::Vec2::ZERO);
    // Shadows are also dropped while the settings report slow loading.
    const bool shadows = light->castShadowAttribute()->value() && !QVPSettingsController::getInstance()->isSlowLoading();
    if (!shadows) {
        for (int i = 0; i < candidateCount_; ++i) addOutput(candidates_[static_cast<size_t>(i)]);
        return;
    }
    // When the centre lies inside a fixture, only the centre output remains and nothing is drawn
    // this frame.
    if (!addOccluderCandidates(centre, r)) return;
    castRays(centre, r);
}

bool QVPObjectAssetLight::addOccluderCandidates(const engine::Vec2& centre, float radius) {
    const b2Vec2 l = toBox2D(centre);
    QVLightFixturesQueryCallback query;
    // A 0.1 m box around the centre finds fixtures to test exactly with TestPoint.
    world_->QueryAABB(&query, b2AABB{l - b2Vec2(0.05f, 0.05f), l + b2Vec2(0.05f, 0.05f)});
    for (int i = 0; i < query.count(); ++i)
        if (query.fixture(i)->TestPoint(l)) return false;
    query.clear();
    world_->QueryAABB(&query, b2AABB{l - b2Vec2(radius, radius), l + b2Vec2(radius, radius)});
    // The limit is checked once per fixture, so one polygon can carry the count past
    // kCandidateLimit. addCandidate still stops at kCapacity.
    for (int i = 0; i < query.count() && candidateCount_ <= kCandidateLimit; ++i) {
        b2Fixture* fixture = query.fixture(i);
        const b2Body* body = fixture->GetBody();
        if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(fixture->GetShape())) {
            for (int j = 0; j < polygon->m_count; ++j) {
                const b2Vec2& vertex = polygon->m_vertices[j];
                const b2Vec2& next = polygon->m_vertices[(j + 1) % polygon->m_count];
                // The nudge runs from the next vertex toward this one and is turned into world
                // space by the body's rotation.
                const engine::Vec2 along = normalised(fromBox2D(vertex - next)) * kNudge;
                const engine::Vec2 nudge = fromBox2D(b2Mul(body->GetTransform().q, toBox2D(along)));
                addCandidate(fromBox2D(body->GetWorldPoint(vertex)) + nudge - centre, nudge);
            }
        } else if (const auto* circle = dynamic_cast<const b2CircleShape*>(fixture->GetShape())) {
            const engine::Vec2 m = fromBox2D(body->GetWorldPoint(circle->m_p));
            const float distance = centre.distance(m);
            // A light inside or on the circle has no tangent points.
            if (distance <= circle->m_radius) continue;
            // The tangent points lie acos(ρ / d) either side of the direction from the circle to the light.
            const float spread = std::acos(circle->m_radius / distance);
            const engine::Vec2 towardLight = (centre - m) * (1.0f / distance);
            const engine::Vec2 t1 = m + rotated(towardLight, spread) * circle->m_radius;
            const engine::Vec2 t2 = m + rotated(towardLight, -spread) * circle->m_radius;
            const engine::Vec2 u = normalised(t1 - m) * kNudge;
            addCandidate(t1 - centre + u, u);
            addCandidate(t2 - centre - u, u * -1.0f);
        }
    }
    return true;
}

void QVPObjectAssetLight::castRays(const engine::Vec2& centre, float radius) {
    QVLightFixturesRaycastCallback ray;
    for (int i = 0; i < candidateCount_; ++i) {
        const engine::Vec2& c = candidates_[static_cast<size_t>(i)];
        const engine::Vec2& o = offsets_[static_cast<size_t>(i)];
        // Every ray runs the full radius in the candidate's direction, not just as far as the
        // candidate.
        const engine::Vec2 d = normalised(c) * radius;
        ray.clear();
        // Box2D refuses a ray of no length.
        if (d.lengthSquared() > 0.0f) world_->RayCast(&ray, toBox2D(centre), toBox2D(centre + d));
        // A hit more than 0.05 m beyond the candidate means the ray slipped past the corner. The
        // un-nudged corner is added as well as the hit, giving both edges of the shadow.
        if (ray.hit()) {
            const engine::Vec2 h = fromBox2D(ray.point()) - centre;
            if (h.length() > c.length() + 0.05f) addOutput(c - o);
            addOutput(h);
        } else {
            // With no hit, both the candidate and the end of the full-radius ray are added.
            addOutput(c);
            addOutput(o + d);
        }
    }
}

void QVPObjectAssetLight::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // A single output is only the centre, which makes no polygon.
    if (!lightModel() || outputCount_ <= 1) return;
    command_.init(getGlobalZOrder(), transform, flags);
    command_.func = [this, renderer] {
        drawNow();
        // The fan is counted as one drawn batch.
        renderer->addDrawnBatches(1);
    };
    renderer->addCommand(&command_);
}

void QVPObjectAssetLight::drawNow() {
    auto light = lightModel();
    if (!light || outputCount_ <= 1) return;
    engine::Director* director = engine::Director::getInstance();
    director->pushMatrix(kModelView);
    if (getParent()) {
        // Only the light's position is kept: the polygon has the parent's orientation and scale.
        const engine::Mat4& own = getNodeToParentTransform();
        director->multiplyMatrix(kModelView, own.getInversed());
        engine::translateMatrix(kModelView, own.m[12], own.m[13], own.m[14]);
    }
    const auto first = outputs_.begin() + 1;
    const auto last = outputs_.begin() + outputCount_;
    // The rim points are sorted by descending angle, so the fan winds clockwise. The centre at
    // index 0 is left out of the sort.
    std::sort(first, last, [](const engine::Vec2& a, const engine::Vec2& b) {
        return std::atan2(a.y, a.x) > std::atan2(b.y, b.x);
    });
    // The first rim point is repeated after the last one to close the fan.
    outputs_[static_cast<size_t>(outputCount_)] = outputs_[1];
    const float r = light->radiusAttribute()->value();
    // UVs map rim points around the texture centre. With r = 10, a point 100 units out along x
    // gets u = 0.5 + 100 × 0.003 = 0.8.
    const float scale = r > 0.0f ? 0.03f / r : 0.0f;
    std::vector<float> fan;
    fan.reserve(static_cast<size_t>(outputCount_ + 1) * 4);
    for (int i = 0; i <= outputCount_; ++i) {
        const engine::Vec2& v = outputs_[static_cast<size_t>(i)];
        const engine::Vec2 uv = i == 0 ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(v.x * scale + 0.5f, v.y * scale + 0.5f);
        texCoords_[static_cast<size_t>(i)] = uv;
        fan.insert(fan.end(), {v.x, v.y, uv.x, uv.y});
    }
    const engine::Color4F c = light->colorAttribute()->value();
    // The colour channels are 0–255 and are premultiplied by alpha. An alpha of 128 with node
    // alpha 1 gives about 0.5, and red 255 then draws at about 0.5.
    const float a = c.a / 255.0f * alpha();
    QVPStripDrawing::draw(GL_TRIANGLE_FAN, fan, outputCount_ + 1, lightMap_ ? lightMap_->getName() : 0,
                          engine::Color4F(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a));
    // This pops the modelview matrix pushed at the start of drawNow.
    director->popMatrix(kModelView);
}
