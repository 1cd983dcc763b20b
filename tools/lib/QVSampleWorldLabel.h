#pragma once

class QVGameBuilder;
class QVModel;

// The distance label of the sample's 3D scene: a label entity above the
// crates showing the current world's distance, fading out after a while.
class QVSampleWorldLabel {
public:
    static constexpr float kAutohideSeconds = 6.0f;

    static void add(QVGameBuilder& game, QVModel& scene);
};
