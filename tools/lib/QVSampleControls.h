#pragma once

#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModelScene;
class QVModelScreen;

// The sample 3D scene's "Controls" entity, whose components turn keys, the
// mouse and time into signals: P or the right mouse button opens a pause
// screen over the paused world, G ends the game, and a timer makes the spawner
// place a "Drone" unit actor every two seconds. Its script counts presses of K
// (kept in the scripts' settings, so the count outlives the run) and opens the
// pause screen at the script's "Limit". Escape means what it means in the 2D
// worlds: the HUD's PAUSE button, bound to it, pauses, and the pause screen's
// RESUME, bound to it too, goes back to the HUD.
class QVSampleControls {
public:
    static constexpr int kPauseKey = 'P';
    static constexpr int kPauseMouseButton = 1;
    static constexpr int kCountKey = 'K';
    static constexpr float kCountLimit = 3.0f;
    static constexpr const char* kGreeting = "Controls ready: press K";
    static constexpr int kGameOverKey = 'G';
    static constexpr float kSpawnSeconds = 2.0f;
    static constexpr float kResumeY = 320.0f;
    // The HUD's PAUSE button, left of the ZOOM button.
    static constexpr float kPauseX = 780.0f;
    static constexpr float kPauseY = 600.0f;
    // The key value of Escape in a button's key binding.
    static constexpr int kEscapeKey = 0x01000000;

    // The pause screen's resume button leads back to the HUD.
    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelScreen& hud, const engine::Vec2& resumeAt);
};
