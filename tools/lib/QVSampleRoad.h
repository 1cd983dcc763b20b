#pragma once

#include "engine/math/Color4F.h"
#include "engine/math/Vec3.h"

class QVGameBuilder;
class QVModelScene;

// The road of the sample's 3D scene: an init section and two more whose
// borders bend the path, each with a textured level path with bodies (a strip,
// then a tunnel), a textured ground under them, and a gate: a post and an arm
// joined by a hinge linker, the arm swinging under gravity.
class QVSampleRoad {
public:
    // Model units of each section along the path.
    static constexpr float kSectionLength = 20.0f;
    static constexpr float kGroundWidth = 30.0f;
    static constexpr float kGroundLength = 60.0f;
    // The top of the gate's post, where the arm hangs; the arm's centre starts this far to the right of it.
    static constexpr engine::Vec3 kGateHinge{4.0f, 2.0f, -4.0f};
    static constexpr float kArmReach = 0.75f;
    // A lime no other thing in the scene shows.
    static constexpr engine::Color4F kArmColor{150.0f, 250.0f, 20.0f, 255.0f};

    static void add(QVGameBuilder& game, QVModelScene& scene);
};
