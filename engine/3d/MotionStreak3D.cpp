/*
 * Keeps a fading trail of head positions and draws it as a textured triangle strip. Each update
 * first ages the points, dropping expired ones from the front, then appends the head if it has
 * moved far enough. Each draw rebuilds the strip into a member buffer and queues a custom command
 * that draws it later, so that buffer must outlive the frame's rendering. The texture is retained
 * from setTexture until destruction.
 */
#include "engine/3d/MotionStreak3D.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// Points kept per second of fade: enough for one point every frame at 60 Hz.
constexpr float kPointsPerSecond = 60.0f;
// A streak that fades over longer than this keeps no more points than it would.
constexpr float kMaxFadeSeconds = 60.0f;
// Shorter fades are taken as this, so a point lives at least a moment.
constexpr float kMinFadeSeconds = 1e-3f;

}  // namespace

MotionStreak3D* MotionStreak3D::create(float fade, float minSeg, float stroke, const Color3B& color,
                                       Texture2D* texture) {
    if (!texture) return nullptr;
    auto* streak = new MotionStreak3D();
    streak->init(fade, minSeg, stroke, color, texture);
    streak->autorelease();
    return streak;
}

MotionStreak3D* MotionStreak3D::create(float fade, float minSeg, float stroke, const Color3B& color,
                                       const std::string& path) {
    return create(fade, minSeg, stroke, color, TextureCache::getInstance()->addImage(path));
}

bool MotionStreak3D::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    Node::init();
    // A non-finite fade becomes one second; others are clamped to between a millisecond and a
    // minute, which bounds the point cap below.
    fade_ = std::isfinite(fade) ? std::clamp(fade, kMinFadeSeconds, kMaxFadeSeconds) : 1.0f;
    // A negative or non-finite minimum segment becomes 0, so a point is added on every update.
    minSeg_ = std::isfinite(minSeg) ? std::max(minSeg, 0.0f) : 0.0f;
    stroke_ = stroke;
    // One point per frame at 60 Hz over the fade, plus two: a one-second fade keeps at most 62
    // points.
    maxPoints_ = static_cast<size_t>(fade_ * kPointsPerSecond) + 2;
    setColor(color);
    setTexture(texture);
    return true;
}

MotionStreak3D::~MotionStreak3D() {
    if (texture_) texture_->release();
}

void MotionStreak3D::setTexture(Texture2D* texture) { setRetained(texture_, texture); }

void MotionStreak3D::setPosition3D(const Vec3& position) { head_ = position; }

void MotionStreak3D::onEnter() {
    Node::onEnter();
    // Without the scheduled update, no points are ever added or faded.
    scheduleUpdate();
}

void MotionStreak3D::update(float dt) {
    // Aging before adding means the new head point keeps its full life through this frame.
    fadePoints(dt);
    addHeadPoint();
}

void MotionStreak3D::fadePoints(float dt) {
    // Life falls by dt / fade: with a half-second fade and a 60 Hz frame, each point loses 1/30. A
    // negative dt ages nothing.
    const float loss = std::max(dt, 0.0f) / fade_;
    for (Point& point : points_) point.life -= loss;
    auto firstAlive = std::find_if(points_.begin(), points_.end(), [](const Point& p) { return p.life > 0.0f; });
    // Every point loses the same amount and newer points start higher, so the dead ones all sit at
    // the front, and erasing that prefix removes every one.
    points_.erase(points_.begin(), firstAlive);
}

void MotionStreak3D::addHeadPoint() {
    // A head closer than the minimum segment to the newest point adds nothing this update.
    if (!points_.empty() && points_.back().position.distance(head_) < minSeg_) return;
    // At the cap, the oldest point is dropped to make room.
    if (points_.size() >= maxPoints_) points_.erase(points_.begin());
    points_.push_back(Point{head_, 1.0f});
}

std::vector<TexturedVertex> MotionStreak3D::buildVertices() const {
    std::vector<TexturedVertex> vertices;
    // A strip needs at least two points.
    if (points_.size() < 2) return vertices;
    const Vec3 half = sweepAxis_ * (stroke_ * 0.5f);
    const Color3B& color = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    // v runs from 0 at the oldest point to 1 at the newest: with five points, it steps by 0.25.
    const float vStep = 1.0f / static_cast<float>(points_.size() - 1);
    vertices.reserve(points_.size() * 2);
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& point = points_[i];
        // Alpha scales life by the displayed opacity: life 0.5 at opacity 255 gives 127.5,
        // truncated to 127.
        const auto alpha = static_cast<uint8_t>(std::clamp(point.life * opacity, 0.0f, 1.0f) * 255.0f);
        const Color4B c(color.r, color.g, color.b, alpha);
        const float v = vStep * static_cast<float>(i);
        vertices.push_back({point.position - half, c, Vec2(0.0f, v)});
        vertices.push_back({point.position + half, c, Vec2(1.0f, v)});
    }
    return vertices;
}

void MotionStreak3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Kept in a member so the command's lambda can still read it after draw returns.
    drawn_ = buildVertices();
    if (drawn_.empty()) return;
    // The command carries a transform placed at the trail's middle point, while the vertices are
    // drawn with the node transform held in how.
    Mat4 centre = transform * Mat4::createTranslation(points_[points_.size() / 2].position);
    command_.init(getGlobalZOrder(), centre, flags);
    command_.set3D(true);
    command_.setTransparent(!opaque_);
    TexturedDraw how;
    how.mode = GL_TRIANGLE_STRIP;
    how.texture = texture_;
    how.blend = blend_;
    // Non-opaque ribbons neither write depth nor go with the opaque commands.
    how.depthWrite = opaque_;
    how.transform = transform;
    command_.func = [this, how] { drawTexturedVertices(how, drawn_); };
    renderer->addCommand(&command_);
}

}  // namespace engine
