#pragma once

class QVGameBuilder;
class QVModelScene;

// Scripts driving the sample 3D scene through the world's script classes: a
// pink bar turned every update by Quaternion.multiply; the ball jumping on J
// from a grey pad and tinted violet when its contacts show it landed; and gold
// coins along the ball's way to the left, each adding a coin to the score when
// the ball enters it and placing the next one further on, the last turning the
// background dark red; a white tag above the ball shows its distance along the
// path.
class QVSampleWorldScripts {
public:
    static constexpr int kJumpKey = 'J';
    static constexpr const char* kCoinAsset = "Coin";
    static constexpr int kCoinCount = 3;
    // The coins' spots, in scene units; the ball starts at (-0.5, 0.5, 4.5).
    static constexpr float kCoinY = 0.6f;
    static constexpr float kCoinZ = 4.5f;
    static constexpr float kFirstCoinX = -1.7f;
    static constexpr float kCoinSpacing = -1.0f;
    // The distance tag's height above the ball's centre, in scene units.
    static constexpr float kTagHeight = 0.8f;

    // The scene's "Ball" entity (of the physics sample) gains the jump.
    static void add(QVGameBuilder& game, QVModelScene& scene);
};
