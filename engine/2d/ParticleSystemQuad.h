#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/BlendFunc.h"
#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgramState;
class Texture2D;

// A particle emitter in gravity mode drawn as textured quads in one batch.
// Each particle starts at the node's origin (spread by the position
// variance), flies along its angle at its speed, accelerated by gravity and
// by a radial acceleration away from the origin, and changes size, spin and
// colour from its start values to its end values over its life. Every value
// with a variance gets value + variance × a number in [-1, 1) from
// engine::RandomHelper.
//
// Where living particles stay when the emitter moves:
//   FREE      in world space, also when the emitter is re-parented;
//   RELATIVE  in the parent's space: they follow the parent but not the
//             emitter's own position;
//   GROUPED   in the emitter's space: they move with it.
//
// The system schedules its own update; a caller that steps it itself
// unschedules it and calls update.
class ParticleSystemQuad : public Node {
public:
    enum class Mode { GRAVITY };
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

    // Emits for ever.
    static constexpr float DURATION_INFINITY = -1.0f;
    // The most particles a system holds: all its quads are drawn in one batch
    // indexed by 16-bit numbers.
    static constexpr int MAX_PARTICLES = 16384;

    struct Particle {
        Vec2 pos;       // in the emitter's space at emission
        Vec2 startPos;  // the emitter's origin, in the space the particle stays in
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
        Vec2 direction;
        float radialAccel = 0;
    };

    // Null for 0 particles, a negative count or more than MAX_PARTICLES (logged).
    static ParticleSystemQuad* createWithTotalParticles(int count);
    bool initWithTotalParticles(int count);

    // Steps the living particles and emits new ones; any dt, 0 included.
    void update(float dt) override;
    // Empties the system and starts emitting again.
    void resetSystem();
    // Emits no more; the living particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    int getTotalParticles() const { return totalParticles_; }
    // Ignored (logged) outside 1..MAX_PARTICLES; the oldest particles beyond a smaller count go.
    void setTotalParticles(int count);
    // Particles a second; 0 emits nothing and lets the living finish.
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }

    // Additive blending adds the particles' light to what lies behind;
    // otherwise they blend over it by their alpha.
    bool isBlendAdditive() const { return blendAdditive_; }
    void setBlendAdditive(bool additive) { blendAdditive_ = additive; }
    BlendFunc getBlendFunc() const;

    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }

    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    // Degrees, counter-clockwise from the x axis.
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    // Seconds.
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }

    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }

    // The particles' positions in the emitter's space as the next draw shows them.
    Vec2 drawnPosition(const Particle& particle) const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    ~ParticleSystemQuad() override;

protected:
    ParticleSystemQuad() = default;

private:
    void emit(float dt);
    void addParticle();
    void stepParticles(float dt);
    // Where the emitter's origin is in the space its particles stay in.
    Vec2 origin() const;
    void updateQuads();

    Texture2D* texture_ = nullptr;
    GLProgramState* programState_ = nullptr;
    std::vector<Particle> particles_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    QuadCommand command_;
    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    float duration_ = DURATION_INFINITY;
    bool active_ = true;
    bool blendAdditive_ = false;
    Mode mode_ = Mode::GRAVITY;
    PositionType positionType_ = PositionType::FREE;
    Vec2 posVar_;
    Vec2 gravity_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float life_ = 0, lifeVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 1}, endColorVar_{0, 0, 0, 0};
};

}  // namespace engine
