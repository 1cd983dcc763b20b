#pragma once

#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModelScene;
class QVModelScreen;

// The sample 3D scene's "Scripts" entity, whose script drives the HUD and the
// world: the HUD text shows "Coins: N" (a coin for every click whose ray hits
// a body, and the hit entity's name is logged), the "Zoom" button narrows the
// camera's field of view, the "Pulse" image's opacity follows gradient noise,
// the red point light cycles its hue, and the scene's music starts looping.
class QVSampleScripts {
public:
    static constexpr const char* kCoinsText = "Hud Coins";
    static constexpr const char* kZoomButton = "Zoom";
    static constexpr const char* kPulseImage = "Pulse";
    static constexpr float kZoomX = 1000.0f;
    static constexpr float kZoomY = 600.0f;
    static constexpr float kPulseX = 1060.0f;
    static constexpr float kPulseY = 470.0f;
    static constexpr float kCoinsX = 200.0f;
    static constexpr float kCoinsY = 600.0f;
    // Each press of the button keeps this share of the field of view.
    static constexpr float kZoomFactor = 0.6f;

    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelScreen& hud);
};
