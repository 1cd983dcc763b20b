#pragma once

#include <memory>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/math/Vec3.h"

class QVGameBuilder;
class QVModel;
class QVModelScene;

// What the sample 3D scene shows of its media components: a translucent glass
// cube, a sign above the crates, a coin turning on a billboard, a fountain of
// sparks, a robot sub-scene whose two keyframe animations hand over to each
// other while its arm draws a trail (A makes it lift at once, through a
// script), and a hum that plays while M is held.
class QVSampleMedia {
public:
    static constexpr int kHumKey = 'M';
    static constexpr int kLiftKey = 'A';

    static void add(QVGameBuilder& game, QVModelScene& scene);
    // The spawned drone's body: a small grey box mesh component.
    static std::shared_ptr<QVModel> droneMesh(QVGameBuilder& game);
    // A mesh component of a new box mesh of that size and colour, both added to the game.
    static std::shared_ptr<QVModel> boxOf(QVGameBuilder& game, const std::string& meshName, const engine::Vec3& size,
                                          const engine::Color4F& color);
};
