#pragma once

class QVGameBuilder;
class QVModelScreenScene;
class QVNodeScene;
class QVNodeUI;

#include <string>

#include "QVMediaImage.h"
#include "engine/math/Vec2.h"

// What the sample shows of a 2D world's flow: the HUD's pause button, as
// Escape, follows the HUD's "Pause" port to a pause screen with restart
// buttons (Escape goes back to the HUD and resumes), and a world button named like a
// port of the world's node leads to a second world, the "Valley", whose node's
// "Game Over" port leads to the screen its lost game shows (where Escape
// restarts the world).
namespace QVSampleWorldFlow {

// Where the Meadow's and the Valley's HUDs put their buttons, in design
// points: along the top, above the runner's way.
struct Hud {
    static constexpr float kPauseX = 800.0f;
    static constexpr float kPauseY = 600.0f;
    static constexpr QVMediaImage::Colour kPauseColour{120, 90, 60, 255};
    static constexpr float kBackX = 1020.0f;
    static constexpr float kBackY = 595.0f;
};

// The Valley's sky, down to the ground's top, and dunes above the runner's way.
struct Valley {
    static constexpr float kSkyY = 360.0f;
    static constexpr float kDunesY = 200.0f;
    static constexpr QVMediaImage::Colour kSky{150, 190, 215, 255};
    static constexpr QVMediaImage::Colour kDunes{210, 170, 90, 255};
};

// The Valley's game-over screen, in design points.
struct GameOver {
    static constexpr float kTitleY = 420.0f;
    static constexpr float kRestartY = 250.0f;
    static constexpr QVMediaImage::Colour kTitleColour{150, 30, 40, 255};
    static constexpr QVMediaImage::Colour kRestartColour{200, 80, 60, 255};
};

void add(QVGameBuilder& game, QVModelScreenScene& world, QVNodeScene& worldNode, QVNodeUI& hudNode);
// A PAUSE button on the world's HUD, which the back key looks for too, and the
// pause screen "<world> Pause" it leads to.
void addPause(QVGameBuilder& game, QVNodeUI& hudNode, const std::string& world, const engine::Vec2& at);

}  // namespace QVSampleWorldFlow
