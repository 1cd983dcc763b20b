#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "QVSampleGame.h"
#include "QVSampleScripts.h"
#include "QVSampleWorldScripts.h"
#include "app/QVScoreRecord.h"
#include "support/DesignPixels.h"
#include "support/PixelDigits.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Layout = QVSampleGame::Layout;
using Colour = std::array<int, 3>;

// The pixels of a colour in a part of the picture (fractions of its width and
// height): their count and mean position.
struct Spot {
    int count = 0;
    double x = 0.0;
    double y = 0.0;
};

struct Part {
    double left = 0.0, right = 1.0, top = 0.0, bottom = 1.0;
};

template <class Matches>
Spot spotOf(const Screenshot& shot, Matches matches, Part part = {}) {
    Spot spot;
    for (int y = static_cast<int>(part.top * shot.height()); y < static_cast<int>(part.bottom * shot.height()); ++y)
        for (int x = static_cast<int>(part.left * shot.width()); x < static_cast<int>(part.right * shot.width()); ++x)
            if (matches(shot.pixel(x, y))) {
                ++spot.count;
                spot.x += x;
                spot.y += y;
            }
    if (spot.count) {
        spot.x /= spot.count;
        spot.y /= spot.count;
    }
    return spot;
}

// The scripts' colours, lit or in shade: the pink bar, the magenta ball, its
// violet tint and the gold coins.
bool isPink(const Colour& c) {
    return c[0] > 60 && c[1] * 10 > c[0] * 3 && c[1] * 10 < c[0] * 6 && c[2] * 10 > c[0] * 5 && c[2] * 10 < c[0] * 8;
}
bool isMagenta(const Colour& c) { return c[0] > 90 && c[2] > 80 && c[1] * 2 < c[0] && c[1] * 2 < c[2]; }
bool isViolet(const Colour& c) {
    return c[2] > 80 && c[0] * 100 > c[2] * 35 && c[0] * 100 < c[2] * 70 && c[1] * 100 > c[2] * 20 &&
           c[1] * 100 < c[2] * 50;
}
bool isGold(const Colour& c) { return c[0] > 80 && c[1] * 10 > c[0] * 6 && c[1] * 10 < c[0] * 9 && c[2] * 3 < c[1]; }

// The bar turns right of the centre (a skinned pink bar stands on the left); the
// coins lie low on the left, below the road's yellow edges.
constexpr Part kBarPart{0.5, 1.0, 0.0, 0.6};
constexpr Part kCoinPart{0.0, 0.45, 0.55, 1.0};

std::string key(int frame, const char* change, int engineCode) {
    return std::to_string(frame) + " key " + change + " " + std::to_string(engineCode);
}

constexpr int kLeftArrow = 26;
constexpr int kJumpKey = 124 + (QVSampleWorldScripts::kJumpKey - 'A');

std::string playClick() {
    const std::string at = " 0 " + std::to_string(static_cast<int>(Layout::kCentreX - 145.0f)) + " " +
                           std::to_string(static_cast<int>(Layout::kPlayY));
    return "120 mouse down" + at + "\n121 mouse up" + at;
}

std::string shot(int frame, const std::string& name) { return std::to_string(frame) + " screenshot " + name; }

// The number the HUD shows after its "COINS" caption.
std::string hudCoins(const Screenshot& shot) {
    const DesignPixels to{shot};
    const float left = QVSampleScripts::kCoinsX - 50.0f, right = QVSampleScripts::kCoinsX + 50.0f;
    const float top = QVSampleScripts::kCountsY + 30.0f, bottom = QVSampleScripts::kCountsY - 30.0f;
    return readPixelDigits(shot, {to.x(left), to.y(top), to.x(right) - to.x(left), to.y(bottom) - to.y(top)});
}

}  // namespace

// The spinner turns between frames; J sends the ball up and it lands violet;
// walking left, the ball takes the coins one by one, each placing the next
// further on, and the third turns the sky dark red. The HUD counts them, and
// they reach the store.
TEST(SampleWorldScriptsRun, TheScriptsSpinJumpTintAndCountCoins) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    // The HUD's digits are read back: they need the full 640 x 360 window.
    options.display = "1280x720";
    options.exitAfterFrames = 640;
    options.inputScript = {
        playClick(),
        shot(200, "spin-a.png"), shot(210, "spin-b.png"), shot(220, "spin-c.png"),
        shot(240, "rest.png"),
        key(250, "down", kJumpKey), key(252, "up", kJumpKey),
        shot(262, "air.png"),
        shot(360, "landed.png"),
        key(370, "down", kLeftArrow),
        shot(430, "first-taken.png"),
        key(600, "up", kLeftArrow),
        shot(620, "all-taken.png"),
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int landed = run.find("JS Log: Ball landed and turned violet", run.find("JS Log: Ball jumps"));
    EXPECT_GE(landed, 0) << run.logText();
    const int third = run.find("JS Log: Coins: 3", run.find("JS Log: Coins: 2", run.find("JS Log: Coins: 1")));
    EXPECT_GE(third, 0) << run.logText();
    EXPECT_GE(run.find("JS Log: Every coin taken", third), 0) << run.logText();

    int fewest = 1 << 30, most = 0;
    for (const char* name : {"spin-a.png", "spin-b.png", "spin-c.png"}) {
        const Spot bar = spotOf(player.screenshot(name), isPink, kBarPart);
        fewest = std::min(fewest, bar.count);
        most = std::max(most, bar.count);
    }
    ASSERT_GT(most, 100) << "the bar shows";
    EXPECT_GT(most - fewest, most / 8) << "it shows another side as it turns";

    const Screenshot rest = player.screenshot("rest.png"), air = player.screenshot("air.png");
    const Screenshot tinted = player.screenshot("landed.png");
    const Spot ballAtRest = spotOf(rest, isMagenta), ballInAir = spotOf(air, isMagenta);
    ASSERT_GT(ballAtRest.count, 50);
    EXPECT_LT(ballInAir.y, ballAtRest.y - 10.0) << "the ball is higher";
    EXPECT_LT(spotOf(tinted, isMagenta).count, ballAtRest.count / 5) << "no longer magenta";
    EXPECT_GT(spotOf(tinted, isViolet).count, ballAtRest.count / 2) << "but violet";

    const Spot firstCoin = spotOf(rest, isGold, kCoinPart);
    const Spot nextCoin = spotOf(player.screenshot("first-taken.png"), isGold, kCoinPart);
    ASSERT_GT(firstCoin.count, 30);
    ASSERT_GT(nextCoin.count, 30);
    EXPECT_LT(nextCoin.x, firstCoin.x - rest.scaledLength(20.0)) << "the next coin stands further left";

    const Screenshot end = player.screenshot("all-taken.png");
    const Colour before = rest.pixel(rest.width() / 2, 4), after = end.pixel(end.width() / 2, 4);
    EXPECT_GT(after[0], before[0] + 40) << "the sky turned red";
    EXPECT_LT(after[2], before[2] - 60);
    EXPECT_EQ(hudCoins(rest), "0");
    EXPECT_EQ(hudCoins(end), std::to_string(QVSampleWorldScripts::kCoinCount)) << "the HUD counts the coins taken";

    scoreTable().clear();
    const std::string store = player.storeText("QV Sample");
    parseScores(storedValue(store, "ZR_Version"), storedValue(store, "QVP_Scores"), false);
    EXPECT_EQ(scoreRecord("").coins.total, QVSampleWorldScripts::kCoinCount) << store;
    scoreTable().clear();
}
