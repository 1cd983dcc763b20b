#pragma once

#include <string>
#include <vector>

#include "engine/3d/PUParticleEffect.h"
#include "engine/3d/TexturedVertices.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A particle effect read from an effect script and the material script it
// names (engine/3d/README.md). Particles live in world space: once emitted
// they no longer follow the node. The node's world scale scales where they
// start, how fast they go and how big they are. They draw as quads facing the
// visiting camera among the transparent 3D commands. The system updates
// itself while it runs; it starts stopped.
class PUParticleSystem3D : public Node {
public:
    enum class State { RUNNING, PAUSE, STOP };

    struct Particle {
        Vec3 position;  // world
        Vec3 velocity;  // world units a second
        Color4F colour;
        float width = 0.0f;
        float height = 0.0f;
        float age = 0.0f;
        float timeToLive = 0.0f;
    };

    // Null (logged) when the effect file is missing or unreadable or has no
    // `system`. The material file is looked for beside the effect file, then
    // as given; without it particles draw white with alpha blending (logged).
    static PUParticleSystem3D* create(const std::string& effectPath, const std::string& materialPath);

    void startParticleSystem();
    // Stops emitting and drops every particle.
    void stopParticleSystem();
    void pauseParticleSystem();
    void resumeParticleSystem();
    State getState() const { return state_; }

    const PUParticleEffect& getEffect() const { return effect_; }
    size_t getTechniqueCount() const { return pools_.size(); }
    const std::vector<Particle>& getParticles(size_t technique) const { return pools_.at(technique).particles; }
    size_t getAliveParticleCount() const;
    Texture2D* getTexture(size_t technique) const { return pools_.at(technique).texture; }
    const BlendFunc& getBlendFunc(size_t technique) const { return pools_.at(technique).blend; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    ~PUParticleSystem3D() override;

protected:
    PUParticleSystem3D() = default;

private:
    // One technique's particles and what they draw with.
    struct Pool {
        const PUParticleEffect::Technique* technique = nullptr;
        std::vector<Particle> particles;
        std::vector<float> owed;  // particles each emitter has yet to emit
        Texture2D* texture = nullptr;
        BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        CustomCommand command;
        std::vector<TexturedVertex> drawn;
    };

    using Node::init;
    bool init(const std::string& effectPath, const std::string& materialPath);
    void applyMaterials(const std::string& effectPath, const std::string& materialPath);
    void emit(Pool& pool, const Mat4& world, float dt);
    void age(Pool& pool, float scale, float dt);
    Particle spawn(const PUParticleEffect::Technique& technique, const PUParticleEffect::Emitter& emitter,
                   const Mat4& world) const;
    void buildQuads(Pool& pool, const Vec3& right, const Vec3& up) const;

    PUParticleEffect effect_;
    std::vector<Pool> pools_;
    State state_ = State::STOP;
};

}  // namespace engine
