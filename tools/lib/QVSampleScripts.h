#pragma once

#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModelScene;
class QVModelScreen;

// The sample 3D scene's "Scripts" entity, whose script drives the HUD and the
// world: the HUD's "HITS" counts the clicks whose ray hits a body (and the hit
// entity's name is logged), the "Zoom" button narrows the camera's field of
// view, the "Pulse" image's opacity follows gradient noise, the red point light
// cycles its hue, and the scene's music starts looping. Before the hits, the
// HUD's "COINS" shows the coins the ball has taken in this play of the scene.
class QVSampleScripts {
public:
    static constexpr const char* kHitsText = "Hud Hits";
    static constexpr const char* kZoomButton = "Zoom";
    static constexpr const char* kPulseImage = "Pulse";
    static constexpr float kZoomX = 1000.0f;
    static constexpr float kZoomY = 600.0f;
    static constexpr float kPulseX = 1060.0f;
    static constexpr float kPulseY = 470.0f;
    // One line across the sky, clear of its top-left corner: each caption with
    // its number right of it; the coins' number is drawn at twice the size, to
    // read on a small window.
    static constexpr float kCountsY = 600.0f;
    static constexpr float kCoinsCaptionX = 170.0f;
    static constexpr float kCoinsX = 280.0f;
    static constexpr float kCoinsScale = 2.0f;
    static constexpr float kHitsCaptionX = 420.0f;
    static constexpr float kHitsX = 540.0f;
    // Each press of the button keeps this share of the field of view.
    static constexpr float kZoomFactor = 0.6f;

    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelScreen& hud);
};
