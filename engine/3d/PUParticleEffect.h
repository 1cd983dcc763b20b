#pragma once

#include <string>
#include <vector>

#include "engine/math/BlendFunc.h"
#include "engine/math/Color4F.h"
#include "engine/math/Vec3.h"

namespace engine {

struct ParticleScriptBlock;

// What an effect script describes, every value checked and bounded: the
// techniques of its system, each a pool of camera-facing particles fed by
// emitters and changed by affectors. engine/3d/README.md describes the script.
struct PUParticleEffect {
    enum class EmitterShape { Point, Box, Sphere };
    enum class AffectorKind { LinearForce, Colour, Scaler };

    struct ColourKey {
        float time = 0.0f;  // fraction of a particle's life
        Color4F colour;
    };

    struct Emitter {
        EmitterShape shape = EmitterShape::Point;
        Vec3 position;
        Vec3 boxSize;
        float radius = 0.0f;
        float rate = 10.0f;        // particles a second
        float timeToLive = 1.0f;   // seconds
        float velocity = 1.0f;     // units a second
        Vec3 direction{0.0f, 1.0f, 0.0f};
        float angle = 0.0f;        // degrees off the direction, at most
        Color4F colour{1.0f, 1.0f, 1.0f, 1.0f};
    };

    struct Affector {
        AffectorKind kind = AffectorKind::LinearForce;
        Vec3 force;                     // LinearForce: units a second, each second
        std::vector<ColourKey> colours; // Colour: by time, ascending
        float rate = 0.0f;              // Scaler: size units a second
    };

    struct Technique {
        unsigned int quota = 500;
        std::string material;
        float particleWidth = 1.0f;
        float particleHeight = 1.0f;
        std::vector<Emitter> emitters;
        std::vector<Affector> affectors;
    };

    // What a material script gives a technique.
    struct Material {
        std::string texture;  // a path beside the material script; empty for none
        BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    };

    static constexpr unsigned int kMaxQuota = 100000;
    static constexpr float kMaxRate = 100000.0f;

    std::string name;
    std::vector<Technique> techniques;

    // The first `system` block of the script; false when there is none.
    static bool fromScript(const ParticleScriptBlock& root, PUParticleEffect* effect);
    // The `material` block of that name; false when there is none.
    static bool materialFromScript(const ParticleScriptBlock& root, const std::string& name, Material* material);
};

}  // namespace engine
