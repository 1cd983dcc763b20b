#pragma once

class QVGameBuilder;
class QVModelScreenScene;
class QVNodeScene;
class QVNodeUI;

#include "QVMediaImage.h"

// What the sample shows of a 2D world's flow: the HUD's pause button, as
// Escape, follows the HUD's "Pause" port to a pause screen with restart
// buttons (Escape goes back to the HUD and resumes), and a world button named like a
// port of the world's node leads to a second world, the "Valley", whose node's
// "Game Over" port leads to the screen its lost game shows.
namespace QVSampleWorldFlow {

// The Valley's game-over screen, in design points.
struct GameOver {
    static constexpr float kTitleY = 420.0f;
    static constexpr float kRestartY = 250.0f;
    static constexpr QVMediaImage::Colour kTitleColour{150, 30, 40, 255};
    static constexpr QVMediaImage::Colour kRestartColour{200, 80, 60, 255};
};

void add(QVGameBuilder& game, QVModelScreenScene& world, QVNodeScene& worldNode, QVNodeUI& hudNode);

}  // namespace QVSampleWorldFlow
