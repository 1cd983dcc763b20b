#pragma once

class QVGameBuilder;
class QVModelLevelSection;
class QVModelScreen;

// What the sample shows of the 2D assets' components, in the Valley above and
// beyond the runner's way: a drone that dashes while the HUD's "Dash" is held
// and jumps twice on "Hop", a sled that slides while any control is held, a
// boulder whose turning shows as frames, a lift that speeds up at each control
// press, and an armoured enemy that the runner's bullets wear down in three hits.
namespace QVSampleAssetComponents {

// Where the objects stand, in design points.
struct Layout {
    static constexpr float kDashX = 100.0f;
    static constexpr float kHopX = 260.0f;
    static constexpr float kControlsY = 560.0f;
    static constexpr float kDroneX = 320.0f;
    static constexpr float kDroneY = 400.0f;
    static constexpr float kSledX = 560.0f;
    static constexpr float kSledY = 330.0f;
    static constexpr float kBoulderX = 640.0f;
    static constexpr float kBoulderY = 400.0f;
    static constexpr float kLiftX = 700.0f;
    static constexpr float kLiftY = 240.0f;
    // Past the end power-up, which the runner reaches first, on the ground at the runner's height.
    static constexpr float kArmouredX = 1100.0f;
    static constexpr float kArmouredY = 110.0f;
    static constexpr float kDroneDashSpeed = 4.0f;  // metres per second
    static constexpr float kArmouredDeathDelay = 0.5f;
};

// The colours that tell the objects apart in a screenshot; no other object uses them.
struct Colours {
    static constexpr unsigned char kDrone[3] = {150, 60, 200};
    static constexpr unsigned char kDroneJump[3] = {230, 110, 180};
    static constexpr unsigned char kSled[3] = {100, 70, 40};
    static constexpr unsigned char kSledSlide[3] = {40, 170, 150};
    static constexpr unsigned char kBoulder[4][3] = {{180, 180, 40}, {40, 180, 40}, {40, 40, 180}, {180, 40, 180}};
    static constexpr unsigned char kLift[3] = {60, 60, 60};
    static constexpr unsigned char kArmoured[3] = {90, 90, 160};
    static constexpr unsigned char kArmouredHit[3] = {255, 90, 20};
};

void add(QVGameBuilder& game, QVModelLevelSection& run, QVModelScreen& hud);

}  // namespace QVSampleAssetComponents
