#pragma once

#include <filesystem>

class QVGameBuilder;
class QVModel;
class QVModelScreen;

// What the sample shows of the 2D world's effects: the "Grotto", reached from
// the menu's "GROTTO" button, a dark world where the runner walks from its
// start with a trail behind it, past a fire, through a gatekeeper that lets it
// pass once, into a teleport that sends it on to an exit further right, and on
// into a screen jump that leads to the next world. Above the run a flag waves,
// a light casts a ledge's shadow and a mirror reflects a crystal. Its HUD's
// PAUSE button, as Escape, pauses it.
namespace QVSampleEffects {

// Where the Grotto puts its objects, in design points.
struct Layout {
    static constexpr float kMenuButtonX = 920.0f;
    static constexpr float kMenuButtonY = 380.0f;
    static constexpr float kFloorTop = 80.0f;
    static constexpr float kStartX = 150.0f;
    static constexpr float kDropY = 220.0f;
    // The runner's centre while it stands on the floor.
    static constexpr float kRunY = kFloorTop + 30.0f;
    static constexpr float kFireX = 300.0f;
    static constexpr float kGatekeeperX = 440.0f;
    static constexpr float kEntryX = 620.0f;
    static constexpr float kExitX = 1000.0f;
    static constexpr float kExitY = 250.0f;
    static constexpr float kScreenJumpX = 1090.0f;
    // The flag's pole; the cloth waves to its right.
    static constexpr float kFlagX = 120.0f;
    static constexpr float kFlagY = 520.0f;
    static constexpr float kFlagLength = 160.0f;
    static constexpr float kLightX = 520.0f;
    static constexpr float kLightY = 440.0f;
    // In metres of 20 points.
    static constexpr float kLightRadius = 15.0f;
    static constexpr float kLedgeY = 360.0f;
    static constexpr float kMirrorX = 900.0f;
    static constexpr float kMirrorY = 440.0f;
    // The mirror's scale: 100 points a unit.
    static constexpr float kMirrorScaleX = 2.4f;
    static constexpr float kMirrorScaleY = 0.8f;
    static constexpr float kCrystalY = 520.0f;
    // The HUD's PAUSE button, left of its BACK button.
    static constexpr float kPauseX = 870.0f;
    static constexpr float kPauseY = 600.0f;
};

// The colours that tell the effects apart in pictures.
struct Colours {
    static constexpr unsigned char kCrystal[3] = {230, 80, 230};
    static constexpr unsigned char kMirrorTint[3] = {160, 200, 255};
    static constexpr unsigned char kLight[3] = {255, 230, 160};
    static constexpr unsigned char kTrail[3] = {40, 220, 200};
    static constexpr unsigned char kFlag[3] = {220, 40, 60};
};

// The Grotto, its HUD and the menu's button to it; its screen jump follows the
// Grotto node's port named after it to the next world.
void add(QVGameBuilder& game, QVModelScreen& menu, const QVModel& nextWorld);
// The effect maps under "<gameFolder>/data/fx/" and the mirror's shader under
// "<gameFolder>/data/shaders/", where the player looks for them.
void writeFiles(const std::filesystem::path& gameFolder);

}  // namespace QVSampleEffects
