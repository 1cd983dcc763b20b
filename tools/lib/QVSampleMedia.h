#pragma once

#include <memory>

class QVGameBuilder;
class QVModel;
class QVModelScene;

// What the sample 3D scene shows of its media components: a translucent glass
// cube, a sign above the crates, a coin turning on a billboard, a fountain of
// sparks, a robot sub-scene whose two keyframe animations hand over to each
// other while its arm draws a trail, and a hum that plays while M is held.
class QVSampleMedia {
public:
    static constexpr int kHumKey = 'M';

    static void add(QVGameBuilder& game, QVModelScene& scene);
    // The spawned drone's body: a small grey box mesh component.
    static std::shared_ptr<QVModel> droneMesh(QVGameBuilder& game);
};
