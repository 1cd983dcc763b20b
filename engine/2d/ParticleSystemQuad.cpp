/*
 * Runs and draws the particle emitter. Each update first emits new particles at emissionRate_
 * while the system is active and below totalParticles_. It then ages, moves and recolours every
 * living particle and drops those whose time ran out. The per-particle rates (deltaColor,
 * deltaSize, deltaRotation) are fixed at emission from the spread start and end values, so
 * stepping is linear. At draw, updateQuads turns each particle into a rotated, coloured quad at
 * drawnPosition, shifted by how far origin() has moved since emission, and one QuadCommand submits
 * them all.
 */
#include "engine/2d/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RandomHelper.h"
#include "engine/math/Color4B.h"
#include "engine/platform/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 0.01745329252f;

float spread(float value, float variance) {
    return value + variance * RandomHelper::random_real(-1.0f, 1.0f);
}

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Each channel is spread and then clamped to [0, 1], so start and end colours stay in range even
// with large variances.
Color4F spread(const Color4F& color, const Color4F& variance) {
    return {clamp01(spread(color.r, variance.r)), clamp01(spread(color.g, variance.g)),
            clamp01(spread(color.b, variance.b)), clamp01(spread(color.a, variance.a))};
}

// The change per second needed to go from one colour to the other over life seconds; callers keep
// life above zero.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

bool countAllowed(int count) {
    if (count > 0 && count <= ParticleSystemQuad::MAX_PARTICLES) return true;
    log("ParticleSystemQuad: %d particles asked for; 1 to %d can be", count, ParticleSystemQuad::MAX_PARTICLES);
    return false;
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystemQuad::initWithTotalParticles(int count) {
    if (!countAllowed(count) || !Node::init()) return false;
    totalParticles_ = count;
    // Reserved to the cap, so emitting up to the total does not reallocate.
    particles_.reserve(static_cast<std::size_t>(count));
    active_ = true;
    scheduleUpdate();
    return true;
}

ParticleSystemQuad::~ParticleSystemQuad() {
    if (texture_) texture_->release();
    if (programState_) programState_->release();
}

void ParticleSystemQuad::setTexture(Texture2D* texture) { setRetained(texture_, texture); }

void ParticleSystemQuad::setTotalParticles(int count) {
    if (!countAllowed(count)) return;
    totalParticles_ = count;
    // The oldest particles sit at the front, so erasing from there keeps the newest: 10 living
    // particles with a new count of 4 erase the first 6.
    if (particles_.size() > static_cast<std::size_t>(count))
        particles_.erase(particles_.begin(), particles_.end() - count);
}

BlendFunc ParticleSystemQuad::getBlendFunc() const {
    if (blendAdditive_) return BlendFunc::ADDITIVE;
    return texture_ && texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                         : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// --- Life cycle ---

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

void ParticleSystemQuad::update(float dt) {
    if (active_) emit(dt);
    stepParticles(dt);
}

void ParticleSystemQuad::emit(float dt) {
    if (emissionRate_ > 0.0f) {
        const float interval = 1.0f / emissionRate_;
        // Time only builds up while there is room, so a full system does not release a burst when
        // space frees.
        if (getParticleCount() < totalParticles_) emitCounter_ += dt;
        // At 10 a second the interval is 0.1, so a dt of 0.25 adds two particles and carries about
        // 0.05 to the next step.
        while (getParticleCount() < totalParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // DURATION_INFINITY is negative and excluded here, so such a system never stops on its own.
    if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
}

void ParticleSystemQuad::addParticle() {
    Particle p;
    // A negative spread life is clamped to 0, and such a particle is dropped in the next step.
    p.timeToLive = std::max(0.0f, spread(life_, lifeVar_));
    p.pos = Vec2(spread(0.0f, posVar_.x), spread(0.0f, posVar_.y));
    p.startPos = origin();
    // The rates divide by at least 1e-6, so a zero life still gives finite deltas.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.color = spread(startColor_, startColorVar_);
    p.deltaColor = perSecond(p.color, spread(endColor_, endColorVar_), life);
    p.size = std::max(0.0f, spread(startSize_, startSizeVar_));
    p.deltaSize = (std::max(0.0f, spread(endSize_, endSizeVar_)) - p.size) / life;
    p.rotation = spread(startSpin_, startSpinVar_);
    p.deltaRotation = (spread(endSpin_, endSpinVar_) - p.rotation) / life;
    p.direction = Vec2::forAngle(spread(angle_, angleVar_) * kRadiansPerDegree) * spread(speed_, speedVar_);
    p.radialAccel = spread(radialAccel_, radialAccelVar_);
    particles_.push_back(p);
}

void ParticleSystemQuad::stepParticles(float dt) {
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // The radial push points away from the zero of pos, which is the emitter origin at
        // emission; a particle exactly there gets none, which avoids normalising a zero vector.
        Vec2 radial = p.pos.lengthSquared() > 0.0f ? p.pos.getNormalized() : Vec2();
        p.direction += (radial * p.radialAccel + gravity_) * dt;
        p.pos += p.direction * dt;
        // Colours are not clamped here and may run past [0, 1]; updateQuads clamps them when
        // drawing.
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0.0f; }),
                     particles_.end());
}

// --- Where particles are ---

Vec2 ParticleSystemQuad::origin() const {
    // FREE measures in world space and RELATIVE in the parent's space, while GROUPED needs no
    // shift, so its origin is zero.
    switch (positionType_) {
        case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE: return getPosition();
        case PositionType::GROUPED: break;
    }
    return Vec2::ZERO;
}

// A particle stays where it was in its space: the emitter's origin moving
// there by d moves the particle by -d in the emitter's space.
Vec2 ParticleSystemQuad::drawnPosition(const Particle& particle) const {
    if (positionType_ == PositionType::GROUPED) return particle.pos;
    // A particle emitted with startPos (100, 0) and pos (10, 0) is drawn at (-40, 0) once the
    // origin is at (150, 0).
    return particle.pos - (origin() - particle.startPos);
}

// --- Drawing ---

void ParticleSystemQuad::updateQuads() {
    quads_.resize(particles_.size());
    const bool premultiply = texture_ && texture_->hasPremultipliedAlpha();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        // Clamped because stepping lets channels overshoot; premultiplied textures then get the
        // colour scaled by alpha.
        Color4F c{clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)};
        if (premultiply) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        const Color4B color(c);
        const Vec2 centre = drawnPosition(p);
        const float half = p.size / 2.0f;
        // Spin turns clockwise, as node rotations do.
        const Vec2 turn = Vec2::forAngle(-p.rotation * kRadiansPerDegree);
        V3F_C4B_T2F_Quad& quad = quads_[i];
        const struct {
            V3F_C4B_T2F* vertex;
            Vec2 corner;
            float u, v;
        } corners[] = {{&quad.bl, {-half, -half}, 0.0f, 1.0f},
                       {&quad.br, {half, -half}, 1.0f, 1.0f},
                       {&quad.tl, {-half, half}, 0.0f, 0.0f},
                       {&quad.tr, {half, half}, 1.0f, 0.0f}};
        for (const auto& corner : corners) {
            const Vec2 at = centre + corner.corner.rotate(turn);
            *corner.vertex = V3F_C4B_T2F{at.x, at.y, 0.0f, color.r, color.g, color.b, color.a, corner.u, corner.v};
        }
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!texture_ || particles_.empty()) return;
    // Made at the first draw, so that a system can be stepped without GL.
    if (!programState_)
        setRetained(programState_,
                    GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    // If no program state could be had, the frame is skipped and a later draw tries again.
    if (!programState_) return;
    updateQuads();
    command_.init(getGlobalZOrder(), texture_->getName(), programState_, getBlendFunc(), quads_.data(), quads_.size(),
                  transform, flags);
    renderer->addCommand(&command_);
}

}  // namespace engine
