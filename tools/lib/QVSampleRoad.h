#pragma once

class QVGameBuilder;
class QVModelScene;

// The road of the sample's 3D scene: an init section and two more whose
// borders bend the path, each with a textured level path with bodies (a strip,
// then a tunnel), a textured ground under them, and two gate posts joined by
// a hinge linker.
class QVSampleRoad {
public:
    // Model units of each section along the path.
    static constexpr float kSectionLength = 20.0f;
    static constexpr float kGroundWidth = 30.0f;
    static constexpr float kGroundLength = 60.0f;

    static void add(QVGameBuilder& game, QVModelScene& scene);
};
