#pragma once

class QVGameBuilder;
class QVModelScreen;

// What the sample shows of the buttons and UI objects: a "SHOP" screen, reached
// from the menu, with the coins, a power-up bought with coins and a button that
// uses it, a lock in front of a second world, a character selector with a free
// and a priced character, a switch, and a button to a splash screen whose
// timeout leads to the menu.
namespace QVSampleShop {

// Where the shop puts its objects, in design points.
struct Layout {
    static constexpr float kShopX = 220.0f;
    static constexpr float kShopY = 240.0f;
    static constexpr float kBuyX = 200.0f;
    static constexpr float kBuyY = 420.0f;
    static constexpr float kUseX = 200.0f;
    static constexpr float kUseY = 280.0f;
    static constexpr float kCountScale = 2.0f;
    static constexpr float kLockX = 940.0f;
    static constexpr float kLockY = 420.0f;
    static constexpr float kSwitchX = 940.0f;
    static constexpr float kSwitchY = 280.0f;
    static constexpr float kSplashX = 940.0f;
    static constexpr float kSplashY = 140.0f;
    static constexpr float kSelectorX = 568.0f;
    static constexpr float kSelectorY = 330.0f;
    static constexpr float kSpread = 160.0f;
    static constexpr float kBackX = 120.0f;
    static constexpr float kBackY = 580.0f;
    static constexpr float kUnlockY = -150.0f;
    // The priced character's coins and the shield's.
    static constexpr float kKnightPrice = 20.0f;
    static constexpr float kShieldPrice = 5.0f;
    static constexpr unsigned kSplashMilliseconds = 1500;
};

void add(QVGameBuilder& game, QVModelScreen& menu);
// A joystick and a swipe control over the world's HUD.
void addHudControls(QVModelScreen& hud);

}  // namespace QVSampleShop
