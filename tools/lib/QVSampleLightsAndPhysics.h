#pragma once

#include "engine/math/Color4F.h"
#include "engine/math/Vec3.h"

class QVGameBuilder;
class QVModelCamera;
class QVModelScene;

// The sample 3D scene's gravity, its hero (a dark blue box), a red point
// light, a spot light and a blue gem on the road whose trigger volume reports
// the hero walking into it: the gem's script logs who took it and removes it.
// A tap of the walk key sends the hero down the road; the path follows the
// hero and the camera follows the path within a dead zone, turning with it.
class QVSampleLightsAndPhysics {
public:
    static constexpr int kWalkKey = 'W';
    // Model units the hero walks along -z, and in how many frames at 30 a second.
    static constexpr float kWalkLength = 16.0f;
    static constexpr int kWalkFrames = 90;
    // On the hero's way, a quarter of the walk from its start.
    static constexpr engine::Vec3 kGemPosition{0.0f, 0.5f, -4.0f};
    static constexpr engine::Color4F kGemColor{90.0f, 110.0f, 240.0f, 255.0f};
    static constexpr engine::Color4F kHeroColor{40.0f, 60.0f, 200.0f, 255.0f};

    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelCamera& camera);
};
