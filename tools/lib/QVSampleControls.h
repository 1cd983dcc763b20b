#pragma once

#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModel;
class QVModelScene;

// The sample 3D scene's "Controls" entity, whose components turn keys, the
// mouse and time into signals: P or the right mouse button opens a pause
// screen over the paused world, G ends the game, and a timer makes the spawner
// place a "Drone" unit actor every two seconds. Its script counts presses of K
// (kept in the scripts' settings, so the count outlives the run) and opens the
// pause screen at the script's "Limit".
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

    // `resumeTo` is the screen the pause screen's resume button leads back to.
    static void add(QVGameBuilder& game, QVModelScene& scene, const QVModel& resumeTo, const engine::Vec2& resumeAt);
};
