#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <string>

#include "QVSampleGame.h"
#include "QVSampleShop.h"
#include "app/QVScoreRecord.h"
#include "support/DesignPixels.h"
#include "support/PixelDigits.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Shop = QVSampleShop::Layout;

using ShopPixels = DesignPixels;

std::string at(float x, float y) {
    return " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

std::string press(int frame, float x, float y) {
    return std::to_string(frame) + " mouse down 0" + at(x, y) + "\n" + std::to_string(frame + 1) + " mouse up 0" +
           at(x, y);
}

PlayerRun::Result playShop(PlayerRun& player, unsigned frames, std::vector<std::string> script) {
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(script);
    return player.run(options);
}

const char* const kApplication = "QV Sample";

// The count of shields the shop shows under its "USE SHIELD" button.
std::string shieldCount(const Screenshot& shot) {
    const ShopPixels to{shot};
    const float left = Shop::kUseX - 60.0f, right = Shop::kUseX + 60.0f;
    const float top = Shop::kUseY - 50.0f, bottom = Shop::kUseY - 110.0f;
    return readPixelDigits(shot, {to.x(left), to.y(top), to.x(right) - to.x(left), to.y(bottom) - to.y(top)});
}


// Gives the player's saved progress that many coins, as if an earlier run had collected them.
void giveCoins(PlayerRun& player, std::int32_t coins) {
    scoreTable().clear();
    scoreRecord("").coins.total = coins;
    const std::string scores = serializeScores();
    scoreTable().clear();
    const auto path = player.dataHome() / kApplication / "UserDefault.xml";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    for (pugi::xml_node entry : document.child("userDefault").children("entry"))
        if (std::string("QVP_Scores") == entry.attribute("key").value()) entry.attribute("value").set_value(scores.c_str());
    ASSERT_TRUE(document.save_file(path.c_str()));
}

std::int32_t savedCoins(const std::string& store) {
    scoreTable().clear();
    parseScores(storedValue(store, "ZR_Version"), storedValue(store, "QVP_Scores"), false);
    const std::int32_t coins = scoreRecord("").coins.total;
    scoreTable().clear();
    return coins;
}

}  // namespace

// Coins from an earlier run buy a shield and, through the selector dragged to
// the priced character, that character; both stay in the saved progress.
TEST(SampleShopRun, CoinsBuyAPowerupAndThePricedCharacterDraggedToTheMiddle) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Result first = playShop(player, 30, {});
    ASSERT_EQ(first.exitCode, 0) << first.logText();
    const std::string startingShields = storedValue(player.storeText(kApplication), "QVP_Inventory_0");
    ASSERT_NE(startingShields.find(':'), std::string::npos);
    const int before = std::stoi(startingShields.substr(startingShields.find(':') + 1));
    giveCoins(player, 50);

    const float y = Shop::kSelectorY;
    PlayerRun::Result run = playShop(player, 330, {
        press(120, Shop::kShopX, Shop::kShopY),
        "165 screenshot shop.png",
        press(170, Shop::kBuyX, Shop::kBuyY),
        std::string("200 mouse down 0") + at(Shop::kSelectorX, y),
        std::string("202 mouse move") + at(Shop::kSelectorX - 60.0f, y),
        std::string("204 mouse move") + at(Shop::kSelectorX - 120.0f, y),
        std::string("220 mouse up 0") + at(Shop::kSelectorX - 120.0f, y),
        "255 screenshot knight.png",
        press(260, Shop::kSelectorX, Shop::kSelectorY + Shop::kUnlockY),
        "300 screenshot unlocked.png",
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_TRUE(run.logged("[QVServices] Screen On Enter: Shop")) << run.logText();

    const std::array<int, 3> knightRed{200, 60, 60}, unlockYellow{230, 180, 40}, runnerBlue{70, 160, 230};
    Screenshot shop = player.screenshot("shop.png");
    EXPECT_TRUE(ShopPixels{shop}.shows(Shop::kSelectorX, y, runnerBlue)) << "the free character in the middle";
    EXPECT_EQ(shieldCount(shop), std::to_string(before)) << "the count is readable";
    Screenshot knight = player.screenshot("knight.png");
    EXPECT_EQ(shieldCount(knight), std::to_string(before + 1)) << "one shield bought";
    EXPECT_TRUE(ShopPixels{knight}.shows(Shop::kSelectorX, y, knightRed)) << "dragged to the priced character";
    EXPECT_TRUE(ShopPixels{knight}.shows(Shop::kSelectorX - 90.0f, y + Shop::kUnlockY, unlockYellow))
        << "locked: the unlock button shows";
    Screenshot unlocked = player.screenshot("unlocked.png");
    EXPECT_TRUE(ShopPixels{unlocked}.shows(Shop::kSelectorX, y, knightRed));
    EXPECT_FALSE(ShopPixels{unlocked}.shows(Shop::kSelectorX - 90.0f, y + Shop::kUnlockY, unlockYellow))
        << "unlocked: the unlock button goes";

    const std::string store = player.storeText(kApplication);
    EXPECT_EQ(savedCoins(store), 50 - 5 - 20);
    EXPECT_EQ(storedValue(store, "QVP_Inventory_count"), "1");
    const std::string inventory = storedValue(store, "QVP_Inventory_0");
    EXPECT_EQ(inventory.substr(inventory.find(':') + 1), std::to_string(before + 1)) << "one shield more";
    EXPECT_NE(store.find("value=\"1:1\""), std::string::npos) << "the second character unlocked";
}

// The shop's splash button shows the splash screen, whose timeout leads to the menu.
TEST(SampleShopRun, TheSplashScreenGivesWayToTheMenu) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Result run = playShop(player, 330, {
        press(120, Shop::kShopX, Shop::kShopY),
        press(170, Shop::kSplashX, Shop::kSplashY),
        "200 screenshot splash.png",
        "320 screenshot menu.png",
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int splash = run.find("[QVServices] Screen On Enter: Splash");
    ASSERT_GE(splash, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Menu", splash), 0) << run.logText();
    const std::array<int, 3> splashOrange{240, 120, 40}, shopGold{200, 160, 40};
    EXPECT_TRUE(ShopPixels{player.screenshot("splash.png")}.shows(300.0f, 320.0f, splashOrange));
    EXPECT_TRUE(ShopPixels{player.screenshot("menu.png")}.shows(Shop::kShopX - 80.0f, Shop::kShopY, shopGold));
}
