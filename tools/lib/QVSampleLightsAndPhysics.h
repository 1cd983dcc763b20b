#pragma once

class QVGameBuilder;
class QVModelCamera;
class QVModelScene;

// The sample 3D scene's gravity, its hero followed by the camera within a
// dead zone, a red point light, a spot light and a gem pickup whose trigger
// volume reports the hero touching it. The hero and the gem show once the
// mesh and rigid-body components draw and move them.
class QVSampleLightsAndPhysics {
public:
    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelCamera& camera);
};
