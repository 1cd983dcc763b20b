#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QVSampleCharacter.h"
#include "QVSampleGame.h"
#include "app/QVScoreRecord.h"
#include "support/DesignPixels.h"
#include "support/PlayerRun.h"

namespace {

using Run = QVSampleCharacter::Layout;

// The mean design x of the pixels of the colour in a band around the design height, -1 for none.
float meanX(const Screenshot& shot, float designY, std::array<int, 3> colour) {
    DesignPixels to{shot};
    long sum = 0, count = 0;
    for (int py = to.y(designY + 20.0f); py <= to.y(designY - 20.0f); ++py)
        for (int px = 0; px < shot.width(); ++px)
            if (shot.regionIs(px, py, 1, 1, colour)) sum += px, ++count;
    return count ? static_cast<float>(sum) / count / to.scale() : -1.0f;
}

std::string click(int frame, float x, float y) {
    const std::string at = " 0 " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    return std::to_string(frame) + " mouse down" + at + "\n" + std::to_string(frame + 1) + " mouse up" + at;
}

std::string key(int frame, const char* upOrDown, int code) {
    return std::to_string(frame) + " key " + upOrDown + " " + std::to_string(code);
}

// The world's controller keys: right and jump.
constexpr int kRight = 22;
constexpr int kJump = 23;
const std::array<int, 3> kMoveBlue{90, 200, 250};
const std::array<int, 3> kJumpYellow{250, 230, 90};
const std::array<int, 3> kCoinGold{240, 200, 40};


}  // namespace

// The free character runs right through the Valley: it moves, jumps and comes
// back down, the coins it touches vanish behind their flying labels while the
// coin text rises, and the end-game power-up leaves through the world's "End"
// port to the Meadow; the saved scores keep the coins.
TEST(SampleCharacterRun, TheRunnerCollectsTheCoinsAndLeavesThroughTheEndPort) {
    PlayerRun player;
    QVSampleGame::write(player.gameFolder());
    PlayerRun::Options options;
    options.display = "1280x720";
    options.exitAfterFrames = 760;
    options.inputScript = {
        click(120, 920.0f, 240.0f),
        click(200, 800.0f, 510.0f),
        "250 screenshot standing.png",
        key(260, "down", kRight),
        "290 screenshot moving.png",
        key(300, "down", kJump),
        key(306, "up", kJump),
        "312 screenshot airborne.png",
        "360 screenshot coins.png",
        key(700, "up", kRight),
        "740 screenshot end.png",
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int valley = run.find("[QVServices] Screen On Enter: Valley HUD");
    ASSERT_GE(valley, 0) << run.logText();
    EXPECT_GE(run.find("character created", valley), 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Meadow HUD", valley), 0) << "left through End: " << run.logText();

    const Screenshot standing = player.screenshot("standing.png");
    const Screenshot moving = player.screenshot("moving.png");
    ASSERT_FALSE(standing.empty());
    ASSERT_FALSE(moving.empty());
    const float startX = meanX(standing, Run::kRunY, {70, 160, 230});
    const float movingX = meanX(moving, Run::kRunY, kMoveBlue);
    EXPECT_NEAR(startX, Run::kStartX, 10.0f) << "the default look at the start";
    EXPECT_GT(movingX, startX + 20.0f) << "the move look, further right";
    const Screenshot airborne = player.screenshot("airborne.png");
    EXPECT_GT(meanX(airborne, Run::kRunY + 40.0f, kJumpYellow), 0.0f) << "the jump look, higher up";
    const Screenshot coins = player.screenshot("coins.png");
    DesignPixels after{coins};
    EXPECT_FALSE(after.shows(Run::kFirstCoinX, Run::kRunY, kCoinGold)) << "the first coin was collected";
    EXPECT_TRUE(after.shows(Run::kFirstCoinX + Run::kCoinSpacing * 4, Run::kRunY, kCoinGold)) << "the last not yet";
    EXPECT_FALSE(player.screenshot("end.png").empty());

    scoreTable().clear();
    const std::string store = player.storeText("QV Sample");
    parseScores(storedValue(store, "ZR_Version"), storedValue(store, "QVP_Scores"), false);
    EXPECT_EQ(scoreRecord("").coins.total, Run::kCoinCount) << store;
    scoreTable().clear();
}
