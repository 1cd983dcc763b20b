#pragma once

class QVGameBuilder;
class QVModelCamera;
class QVModelScene;

// The sample 3D scene's gravity, its hero, a red point light, a spot light
// and a gem pickup whose trigger volume reports the hero touching it. A tap of
// the walk key sends the hero down the road; the path follows the hero and
// the camera follows the path within a dead zone, turning with it.
class QVSampleLightsAndPhysics {
public:
    static constexpr int kWalkKey = 'W';
    // Model units the hero walks along -z, and in how many frames at 30 a second.
    static constexpr float kWalkLength = 16.0f;
    static constexpr int kWalkFrames = 90;

    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelCamera& camera);
};
