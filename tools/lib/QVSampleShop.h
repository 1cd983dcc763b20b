#pragma once

#include "QVMediaImage.h"

class QVGameBuilder;
class QVModelScreen;

// What the sample shows of the buttons and UI objects: a "SHOP" screen, reached
// from the menu, with the coins beside their caption, a power-up bought with
// coins and a button that uses it, a lock in front of a second world, a
// character selector with a free and a priced character, a switch that shows
// whether it is on, and a button to a splash screen whose timeout leads to the
// menu.
namespace QVSampleShop {

// Where the shop puts its objects, in design points. The selector's strip has
// a band of its own across the whole width, as a drag may carry a character
// anywhere along it; the buttons sit in a row above it and in two columns
// below it, either side of the unlock button, clear of the selector's labels.
struct Layout {
    static constexpr float kShopX = 220.0f;
    static constexpr float kShopY = 240.0f;
    // The top row: back, the coins after their caption, the splash.
    static constexpr float kTopY = 590.0f;
    static constexpr float kBackX = 120.0f;
    static constexpr float kBackY = kTopY;
    static constexpr float kCoinsCaptionX = 500.0f;
    static constexpr float kCoinsX = 640.0f;
    static constexpr float kCoinsY = kTopY;
    static constexpr float kSplashX = 1000.0f;
    static constexpr float kSplashY = kTopY;
    // The strip, its character's name above it and its price and unlock button under it.
    static constexpr float kSelectorX = 568.0f;
    static constexpr float kSelectorY = 400.0f;
    static constexpr float kSpread = 160.0f;
    static constexpr float kIconSide = 96.0f;
    static constexpr float kLabelSpacing = 70.0f;
    static constexpr float kUnlockY = -170.0f;
    // Under the strip, left and right of the unlock button.
    static constexpr float kBuyX = 200.0f;
    static constexpr float kBuyY = 260.0f;
    static constexpr float kUseX = 200.0f;
    static constexpr float kUseY = 120.0f;
    static constexpr float kLockX = 940.0f;
    static constexpr float kLockY = 260.0f;
    static constexpr float kSwitchX = 940.0f;
    static constexpr float kSwitchY = 120.0f;
    static constexpr float kCountScale = 2.0f;
    // The priced character's coins and the shield's.
    static constexpr float kKnightPrice = 20.0f;
    static constexpr float kShieldPrice = 5.0f;
    static constexpr unsigned kSplashMilliseconds = 1500;
};

// The faces of the shop's buttons.
struct Faces {
    static constexpr QVMediaImage::Colour kBuy{60, 150, 80, 255};
    static constexpr QVMediaImage::Colour kUse{60, 110, 150, 255};
    static constexpr QVMediaImage::Colour kWorldTwo{90, 160, 90, 255};
    static constexpr QVMediaImage::Colour kLocked{90, 90, 90, 255};
    static constexpr QVMediaImage::Colour kSwitchOn{150, 90, 160, 255};
    static constexpr QVMediaImage::Colour kSwitchOff{120, 120, 130, 255};
    static constexpr QVMediaImage::Colour kSplash{240, 120, 40, 255};
    static constexpr QVMediaImage::Colour kBack{70, 80, 110, 255};
};

// The Meadow HUD's stick, clear of the runner that the field's left edge pushes on.
struct HudStick {
    static constexpr float kX = 1000.0f;
    static constexpr float kY = 250.0f;
    static constexpr float kScale = 2.0f;
};

void add(QVGameBuilder& game, QVModelScreen& menu);
// A joystick, drawn by its picture, and a swipe control over the world's HUD.
void addHudControls(QVGameBuilder& game, QVModelScreen& hud);

}  // namespace QVSampleShop
