#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite3D;
}

// A light of a 3D world: its kind, colour, intensity, direction, range and
// cone, kept in one process-wide list from which each 3D sprite's lights are
// chosen before it draws.
class QVEntityLightCc : public engine::Node {
public:
    enum Kind { kPoint = 0, kDirectional = 1, kSpot = 2 };
    // The most lights one mesh is lit by.
    static constexpr size_t kMaxLightsPerSprite = 7;

    // Null when the node cannot be initialised.
    static QVEntityLightCc* create(int kind);
    ~QVEntityLightCc() override;

    // Every live light node in creation order; the list holds no reference.
    static const std::vector<QVEntityLightCc*>& lights() { return lightList(); }

    // Keeps the world direction current.
    void update(float dt) override;

    int kind = kPoint;
    unsigned int lightFlags = 1;
    engine::Vec3 color{0.0f, 0.0f, 0.0f};
    float intensity = 1.0f;
    engine::Vec3 localDirection{0.0f, 0.0f, 1.0f};
    float cutOffAngle = 45.0f;
    float range = 100.0f;
    engine::Vec3 worldDirection{0.0f, 0.0f, 1.0f};

private:
    explicit QVEntityLightCc(int kind) : kind(kind) {}
    static std::vector<QVEntityLightCc*>& lightList();
};

// The lights that light the sprite, in upload order: those of its scene that
// are visible and share a flag bit with its light mask, directional ones
// first, then the others nearest first, at most seven.
std::vector<QVEntityLightCc*> selectLightsForSprite(const engine::Sprite3D* sprite);
