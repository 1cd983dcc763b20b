/*
 * Drives the sample game's shop through scripted runs of the player and checks the results in
 * screenshots and in the saved store. Each test writes the sample game, then runs the player at
 * 640x360 through playShop with a script of frame-stamped mouse and screenshot lines. Shots are
 * read back in design coordinates through DesignPixels, and the store text is read by key. Coins
 * are planted between two runs: a short first run leaves UserDefault.xml, giveCoins rewrites its
 * scores entry, and the next run starts with them. The score table is shared, so the helpers that
 * use it clear it before and after.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "QVSampleGame.h"
#include "QVSampleShop.h"
#include "app/QVScoreRecord.h"
#include "support/DesignPixels.h"
#include "support/PixelDigits.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Shop = QVSampleShop::Layout;
using Faces = QVSampleShop::Faces;

using ShopPixels = DesignPixels;

// Coordinates are cut to whole design points, so 120.7 becomes "120". The leading space lets the
// text follow a command word directly.
std::string at(float x, float y) {
    return " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

// No pointer move comes first here: the button goes down on the given frame and up on the next.
std::string press(int frame, float x, float y) {
    return std::to_string(frame) + " mouse down 0" + at(x, y) + "\n" + std::to_string(frame + 1) + " mouse up 0" +
           at(x, y);
}

// The script is taken by value and moved into the options, so a braced list of lines can be passed
// straight in.
PlayerRun::Result playShop(PlayerRun& player, unsigned frames, std::vector<std::string> script) {
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(script);
    return player.run(options);
}

// The folder under the player's data home that holds UserDefault.xml, and also the name storeText
// is asked for.
const char* const kApplication = "QV Sample";

// The count of shields the shop shows under its "USE SHIELD" button.
std::string shieldCount(const Screenshot& shot) {
    const ShopPixels to{shot};
    // The rectangle is 120 points wide, centred on the button, and runs from 50 to 110 points
    // below it. With y up, top is the larger y, so to.y(top) is the smaller pixel row and the
    // height passed comes out positive.
    const float left = Shop::kUseX - 60.0f, right = Shop::kUseX + 60.0f;
    const float top = Shop::kUseY - 50.0f, bottom = Shop::kUseY - 110.0f;
    return readPixelDigits(shot, {to.x(left), to.y(top), to.x(right) - to.x(left), to.y(bottom) - to.y(top)});
}


// Gives the player's saved progress that many coins, as if an earlier run had collected them.
void giveCoins(PlayerRun& player, std::int32_t coins) {
    // Clearing first makes the serialized scores hold only the record set here. Clearing again
    // afterwards keeps that record out of any later use of the table.
    scoreTable().clear();
    scoreRecord("").coins.total = coins;
    const std::string scores = serializeScores();
    scoreTable().clear();
    // The file exists only after a run of the player has saved it, which is why the test runs the
    // player once before calling this.
    const auto path = player.dataHome() / kApplication / "UserDefault.xml";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    // Only the entry keyed QVP_Scores has its value replaced; if there is no such entry, the file
    // is saved unchanged.
    for (pugi::xml_node entry : document.child("userDefault").children("entry"))
        if (std::string("QVP_Scores") == entry.attribute("key").value()) entry.attribute("value").set_value(scores.c_str());
    ASSERT_TRUE(document.save_file(path.c_str()));
}

// Parses the store's scores, with its ZR_Version value, into the shared table. It reads the coins
// of the "" record, then clears the table so no record carries over.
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
    // A 30-frame run with no input only starts the game, so that the store and UserDefault.xml
    // exist for the reads below and for giveCoins.
    PlayerRun::Result first = playShop(player, 30, {});
    ASSERT_EQ(first.exitCode, 0) << first.logText();
    // The inventory value has the form "...:count". The part after the colon is the shield count,
    // taken as the baseline for the purchase.
    const std::string startingShields = storedValue(player.storeText(kApplication), "QVP_Inventory_0");
    ASSERT_NE(startingShields.find(':'), std::string::npos);
    const int before = std::stoi(startingShields.substr(startingShields.find(':') + 1));
    giveCoins(player, 50);

    const float y = Shop::kSelectorY;
    // At 120 the shop opens and at 165 it is shot showing the free character. At 170 a shield is
    // bought. From 200 to 220 the strip is dragged 120 points left so the next character reaches
    // the middle, and it is shot at 255. At 260 the unlock button, kUnlockY off the middle, is
    // pressed, with a shot at 300.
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
    // The unlock button's yellow is sampled 90 points left of the middle, on the unlock row. It
    // must show while the character is locked and be gone after the press at 260.
    EXPECT_TRUE(ShopPixels{knight}.shows(Shop::kSelectorX - 90.0f, y + Shop::kUnlockY, unlockYellow))
        << "locked: the unlock button shows";
    Screenshot unlocked = player.screenshot("unlocked.png");
    EXPECT_TRUE(ShopPixels{unlocked}.shows(Shop::kSelectorX, y, knightRed));
    EXPECT_FALSE(ShopPixels{unlocked}.shows(Shop::kSelectorX - 90.0f, y + Shop::kUnlockY, unlockYellow))
        << "unlocked: the unlock button goes";

    const std::string store = player.storeText(kApplication);
    // The saved coins must come to 50 less 5 and 20, that is 25: one deduction for the shield and
    // one for the character.
    EXPECT_EQ(savedCoins(store), 50 - 5 - 20);
    EXPECT_EQ(storedValue(store, "QVP_Inventory_count"), "1");
    const std::string inventory = storedValue(store, "QVP_Inventory_0");
    EXPECT_EQ(inventory.substr(inventory.find(':') + 1), std::to_string(before + 1)) << "one shield more";
    // This is a plain search of the raw store text, so any entry whose value is "1:1" passes.
    EXPECT_NE(store.find("value=\"1:1\""), std::string::npos) << "the second character unlocked";
}

// The shop's splash button shows the splash screen, whose timeout leads to the menu.
TEST(SampleShopRun, TheSplashScreenGivesWayToTheMenu) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    // The menu shot at 320 expects the splash's timeout to have ended within the 150 frames after
    // the press at 170.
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
    // Searching from the splash's log index means the menu's entry counts only if it comes after
    // the splash.
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Menu", splash), 0) << run.logText();
    const std::array<int, 3> splashOrange{240, 120, 40}, shopGold{200, 160, 40};
    EXPECT_TRUE(ShopPixels{player.screenshot("splash.png")}.shows(300.0f, 320.0f, splashOrange));
    // The menu is recognised by the shop button's gold, sampled 80 points left of the button's
    // centre.
    EXPECT_TRUE(ShopPixels{player.screenshot("menu.png")}.shows(Shop::kShopX - 80.0f, Shop::kShopY, shopGold));
}

namespace {

// A design rectangle, its centre and size.
struct Place {
    const char* name;
    float x, y, width, height;
};

// The shop's fixed faces and texts, each a little inside its edges.
const Place kFixed[] = {
    {"BACK", Shop::kBackX, Shop::kBackY, 150.0f, 80.0f},
    {"coins", (Shop::kCoinsCaptionX + Shop::kCoinsX) / 2.0f, Shop::kCoinsY, 240.0f, 40.0f},
    {"SPLASH", Shop::kSplashX, Shop::kSplashY, 230.0f, 80.0f},
    {"BUY SHIELD", Shop::kBuyX, Shop::kBuyY, 230.0f, 80.0f},
    {"USE SHIELD", Shop::kUseX, Shop::kUseY, 230.0f, 80.0f},
    {"shield count", Shop::kUseX, Shop::kUseY - 80.0f, 120.0f, 60.0f},
    {"WORLD TWO", Shop::kLockX, Shop::kLockY, 230.0f, 80.0f},
    {"SWITCH", Shop::kSwitchX, Shop::kSwitchY, 230.0f, 80.0f},
};

// Pixels of the place that differ between two shots by more than the tolerance in a channel.
int changedPixels(const Screenshot& first, const Screenshot& second, const Place& place) {
    // With y up, the top edge (y plus half the height) gives the smaller pixel row, so the rows
    // run top to bottom in the image.
    const DesignPixels to{first};
    int changed = 0;
    for (int py = to.y(place.y + place.height / 2.0f); py <= to.y(place.y - place.height / 2.0f); ++py)
        for (int px = to.x(place.x - place.width / 2.0f); px <= to.x(place.x + place.width / 2.0f); ++px) {
            const auto a = first.pixel(px, py), b = second.pixel(px, py);
            // The break counts a pixel once even when several channels differ. A difference of
            // exactly 24 does not count.
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[c] - b[c]) > 24) {
                    ++changed;
                    break;
                }
        }
    return changed;
}


// The pixels, in the rows of the selector's strip, of any face of the shop's
// buttons: none when the strip has its band to itself.
int facesInTheStrip(const Screenshot& shot) {
    const DesignPixels to{shot};
    // Half the icon side plus a 4-point margin, so the band covers the icons and a little above
    // and below them.
    const float half = Shop::kIconSide / 2.0f + 4.0f;
    int faces = 0;
    // Every column of the shot is scanned, not just the strip's width, so a face anywhere in these
    // rows counts.
    for (int py = to.y(Shop::kSelectorY + half); py <= to.y(Shop::kSelectorY - half); ++py)
        for (int px = 0; px < shot.width(); ++px)
            for (const QVMediaImage::Colour& face : {Faces::kBack, Faces::kSplash, Faces::kBuy, Faces::kUse,
                                                     Faces::kWorldTwo, Faces::kLocked, Faces::kSwitchOn,
                                                     Faces::kSwitchOff})
                if (shot.regionIs(px, py, 1, 1, rgbOf(face), 8)) {
                    ++faces;
                    break;
                }
    return faces;
}

// How wide, in design points, the white letters in the band between the two x are.
float inkWidth(const Screenshot& shot, float left, float right, float y, float halfHeight) {
    const DesignPixels to{shot};
    int first = -1, last = -1;
    // Columns are scanned left to right, and each column stops at its first near-white pixel. So
    // first and last end up as the outermost columns holding any ink.
    for (int px = to.x(left); px <= to.x(right); ++px)
        for (int py = to.y(y + halfHeight); py <= to.y(y - halfHeight); ++py)
            if (shot.regionIs(px, py, 1, 1, {255, 255, 255}, 60)) {
                if (first < 0) first = px;
                last = px;
                break;
            }
    // The pixel span is turned into design points. For example, ink from column 100 to 129 at a
    // scale of 0.5 is 30 pixels, or 60 points. A band with no ink gives 0.
    return first < 0 ? 0.0f : static_cast<float>(last - first + 1) / to.scale();
}
}  // namespace

// Wherever a drag carries the character selector's strip, and wherever it
// comes to rest, it passes over none of the shop's buttons and texts; the
// coins have their caption; the switch shows its pressed face while it is off.
TEST(SampleShopRun, TheStripPassesOverNothingTheCoinsHaveACaptionAndTheSwitchShowsItsState) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    const float y = Shop::kSelectorY;
    std::vector<std::string> script = {press(120, Shop::kShopX, Shop::kShopY), "165 screenshot rest.png",
                                       std::string("170 mouse down 0") + at(Shop::kSelectorX, y)};
    // Far to the left, then far to the right, with a shot every other step.
    std::vector<std::string> shots;
    // Trace: 16 moves of 30 points left, then 32 moves of 30 points right, one every two frames
    // from 172. They end at frame 268 with the pointer 480 points right of where it started. A
    // shot follows each odd move one frame later: 8 on the way left and 16 on the way right.
    int frame = 172;
    float x = Shop::kSelectorX;
    for (float step : {-30.0f, 30.0f}) {
        for (int i = 0; i < (step < 0.0f ? 16 : 32); ++i, frame += 2) {
            x += step;
            script.push_back(std::to_string(frame) + " mouse move" + at(x, y));
            if (i % 2 == 1) {
                shots.push_back("drag-" + std::to_string(frame) + ".png");
                script.push_back(std::to_string(frame + 1) + " screenshot " + shots.back());
            }
        }
    }
    // The button is released at 268, two frames after the last move at 266.
    script.push_back(std::to_string(frame) + " mouse up 0" + at(x, y));
    // Settle shots are taken at 272, 280 and so on through 328, eight in all, while the released
    // strip comes to rest.
    for (int settle = frame + 4; settle <= frame + 60; settle += 8) {
        shots.push_back("settle-" + std::to_string(settle) + ".png");
        script.push_back(std::to_string(settle) + " screenshot " + shots.back());
    }
    // toggled is 338, so the presses fall at 338 and 358, the shots at 348 and 368, and the run
    // ends at 378.
    const int toggled = frame + 70;
    script.push_back(press(toggled, Shop::kSwitchX, Shop::kSwitchY));
    script.push_back(std::to_string(toggled + 10) + " screenshot off.png");
    script.push_back(press(toggled + 20, Shop::kSwitchX, Shop::kSwitchY));
    script.push_back(std::to_string(toggled + 30) + " screenshot on.png");
    PlayerRun::Result run = playShop(player, static_cast<unsigned>(toggled + 40), script);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();

    const Screenshot rest = player.screenshot("rest.png");
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(facesInTheStrip(rest), 0) << "no button in the strip's rows";
    for (const std::string& name : shots) {
        const Screenshot shot = player.screenshot(name);
        ASSERT_FALSE(shot.empty()) << name;
        EXPECT_EQ(facesInTheStrip(shot), 0) << name;
        // Every fixed place must match the rest shot within the tolerance, pixel for pixel, so the
        // strip may cover none of them in any shot.
        for (const Place& place : kFixed)
            EXPECT_EQ(changedPixels(rest, shot, place), 0) << "the strip over " << place.name << " in " << name;
    }

    // "COINS" before the number, wider than a number of a few digits.
    EXPECT_GT(inkWidth(rest, Shop::kCoinsCaptionX - 80.0f, Shop::kCoinsX - 30.0f, Shop::kCoinsY, 20.0f), 60.0f);

    // The switch's face is sampled 100 points left of its centre and 30 points above it.
    const float faceX = Shop::kSwitchX - 100.0f, faceY = Shop::kSwitchY + 30.0f;
    EXPECT_TRUE(ShopPixels{rest}.shows(faceX, faceY, rgbOf(Faces::kSwitchOn))) << "on at first";
    EXPECT_TRUE(ShopPixels{player.screenshot("off.png")}.shows(faceX, faceY, rgbOf(Faces::kSwitchOff)))
        << "off after a press";
    EXPECT_TRUE(ShopPixels{player.screenshot("on.png")}.shows(faceX, faceY, rgbOf(Faces::kSwitchOn)))
        << "on after another";
}
