#pragma once

#include <filesystem>

#include "QVMediaImage.h"
#include "QVSampleControls.h"

// The bundled sample game, built in code: a loading screen with a loading
// bar over "Default.png", then a menu with music whose buttons lead to an
// options screen (back, sound on and off, full screen or window, at several
// depths, an unlocker, and squares in the design area's corners), through a random node to one of two screens, to a
// 3D scene with a HUD, or exit.
class QVSampleGame {
public:
    // Where the sample puts its buttons, in design points.
    struct Layout {
        static constexpr float kCentreX = 568.0f;
        static constexpr float kLoadingBarY = 120.0f;
        static constexpr float kPlayY = 520.0f;
        static constexpr float kOptionsY = 380.0f;
        static constexpr float kExitY = 240.0f;
        static constexpr float kCoinTossY = 100.0f;
        static constexpr float kBackY = 500.0f;
        static constexpr float kSoundY = 360.0f;
        static constexpr float kScreenModeY = 220.0f;
        // The options screen's squares in the corners of the design area.
        static constexpr float kCornerSide = 24.0f;
        static constexpr QVMediaImage::Colour kCornerColour{240, 220, 60, 255};
        static constexpr int kButtonWidth = 320;
        static constexpr int kButtonHeight = 100;
        // The sound button's faces: on, and off (its selected face).
        static constexpr QVMediaImage::Colour kSoundOn{200, 130, 30, 255};
        static constexpr QVMediaImage::Colour kSoundOff{90, 100, 120, 255};
        // The key values of the menu's key bindings: Enter plays, Escape exits.
        static constexpr int kPlayKey = 0x01000005;
        static constexpr int kExitKey = QVSampleControls::kEscapeKey;
    };

    // Writes the sample's data as "<gameFolder>/data/data.pkg" (the build's
    // archive password) with its media beside it, and its start-up scripts
    // under "<gameFolder>/scripts/".
    static void write(const std::filesystem::path& gameFolder);
};
