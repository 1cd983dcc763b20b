#pragma once

class QVGameBuilder;
class QVModelScene;

// The sample 3D scene's bodies in motion: orange crates dropped on the ground,
// a magenta ball the arrow keys push whose contacts make every crate hop, a
// cyan platform bobbing on a looped curve, and a red seeker that spawns a
// beacon every second and homes in on it.
class QVSamplePhysics {
public:
    static constexpr const char* kCrateAsset = "Falling Crate";
    static constexpr const char* kBeaconAsset = "Beacon";

    static void add(QVGameBuilder& game, QVModelScene& scene);
};
