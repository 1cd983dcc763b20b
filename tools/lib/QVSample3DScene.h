#pragma once

#include "QVMediaImage.h"
#include "QVSampleControls.h"
#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModelScreen;

// The sample's 3D scene: a play button on the menu leads to a scene with a
// background colour, a camera and an asset entity with a child, whose "UI"
// port shows a HUD screen with a back button to the menu. The world's game
// over shows a game-over screen over the paused world, whose button plays the
// scene again.
class QVSample3DScene {
public:
    // The HUD's back button, in the bottom-right corner, clear of the world's sign.
    static constexpr float kBackX = 1000.0f;
    static constexpr float kBackY = 80.0f;
    // The scene's background colour, 0 to 255.
    static constexpr float kRed = 40.0f;
    static constexpr float kGreen = 90.0f;
    static constexpr float kBlue = 160.0f;

    // The game-over screen, in design points.
    struct GameOver {
        static constexpr const char* kScreenName = "World Game Over";
        static constexpr float kTitleY = 420.0f;
        static constexpr float kRestartY = 250.0f;
        static constexpr int kRestartKey = QVSampleControls::kEscapeKey;
        static constexpr QVMediaImage::Colour kTitleColour{150, 30, 40, 255};
        static constexpr QVMediaImage::Colour kRestartColour{200, 80, 60, 255};
    };

    static void add(QVGameBuilder& game, QVModelScreen& menu, const engine::Vec2& playButtonAt, QVMediaImage playFace);
};
