#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "QVSampleAssetComponents.h"
#include "QVSampleCharacter.h"
#include "QVSampleGame.h"
#include "QVSampleShop.h"
#include "QVSampleWorldFlow.h"
#include "app/QVScoreRecord.h"
#include "support/DesignPixels.h"
#include "support/PixelDigits.h"
#include "support/PlayerRun.h"
#include "support/SampleGameModels.h"
#include "support/SharedSampleGame.h"

namespace {

using Run = QVSampleCharacter::Layout;

// The design centre of the pixels of the colour; found is false when none shows.
struct Seen {
    bool found = false;
    float x = 0.0f;
    float y = 0.0f;
};

Seen centreOf(const Screenshot& shot, std::array<int, 3> colour) {
    const DesignPixels to{shot};
    long sumX = 0, sumY = 0, count = 0;
    for (int py = 0; py < shot.height(); ++py)
        for (int px = 0; px < shot.width(); ++px)
            if (shot.regionIs(px, py, 1, 1, colour)) sumX += px, sumY += py, ++count;
    if (count == 0) return {};
    const float meanX = static_cast<float>(sumX) / count, meanY = static_cast<float>(sumY) / count;
    return {true, meanX / to.scale(), 320.0f - (meanY - shot.height() / 2.0f) / to.scale()};
}

// The number the HUD's coin text shows.
std::string coinText(const Screenshot& shot) {
    const DesignPixels to{shot};
    const float halfWidth = 100.0f, halfHeight = 40.0f;
    const int left = to.x(568.0f - halfWidth), top = to.y(Run::kCoinsLabelY + halfHeight);
    const int right = to.x(568.0f + halfWidth), bottom = to.y(Run::kCoinsLabelY - halfHeight);
    return readPixelDigits(shot, {left, top, right - left, bottom - top});
}

std::string mouse(int frame, const char* action, float x, float y) {
    const bool move = std::string(action) == "move";
    return std::to_string(frame) + " mouse " + action + (move ? " " : " 0 ") + std::to_string(static_cast<int>(x)) +
           " " + std::to_string(static_cast<int>(y));
}

std::string click(int frame, float x, float y) {
    return mouse(frame, "down", x, y) + "\n" + mouse(frame + 1, "up", x, y);
}

std::string key(int frame, const char* upOrDown, int code) {
    return std::to_string(frame) + " key " + upOrDown + " " + std::to_string(code);
}

std::string shot(int frame, const std::string& name) { return std::to_string(frame) + " screenshot " + name; }

// From the menu into the Meadow, then through its "VALLEY" button.
const std::vector<std::string> kIntoTheValley = {click(120, 920.0f, 240.0f), click(200, 800.0f, 510.0f)};

// A run on a 1280 x 720 display that goes into the Valley and follows the steps there.
PlayerRun::Options valleyRun(unsigned frames, std::vector<std::string> steps) {
    steps.insert(steps.begin(), kIntoTheValley.begin(), kIntoTheValley.end());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(steps);
    return options;
}

// The player wrote in the folder runs the options and ends by itself.
PlayerRun::Result runToTheEnd(PlayerRun& player, const PlayerRun::Options& options) {
    PlayerRun::Result run = player.run(options);
    EXPECT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    return run;
}

// The world's controller keys and the Escape key.
constexpr int kLeft = 21;
constexpr int kRight = 22;
constexpr int kJump = 23;
constexpr int kEscape = 6;
// The general settings' default keys: the space bar shoots, the right arrow
// moves right and J jumps; unlike the controller keys they highlight no button.
constexpr int kSpace = 59;
constexpr int kArrowRight = 27;
constexpr int kJumpKey = 133;
const std::array<int, 3> kStandBlue{70, 160, 230};
const std::array<int, 3> kMoveBlue{90, 200, 250};
const std::array<int, 3> kJumpYellow{250, 230, 90};
const std::array<int, 3> kCoinGold{240, 200, 40};
const std::array<int, 3> kDefeatedGrey{120, 120, 120};
const std::array<int, 3> kBulletYellow{250, 250, 120};
const char* const kCharacterMade = "character created";

}  // namespace

// The free character drops onto the Valley's ground, jumps and lands again,
// runs right: the coins it touches vanish behind their flying labels while the
// coin text rises, and the end-game power-up leaves through the world's "End"
// port to the Meadow; the saved scores keep the coins.
TEST(SampleCharacterRun, TheRunnerLandsJumpsCollectsTheCoinsAndLeavesThroughTheEndPort) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    const PlayerRun::Result run = runToTheEnd(player, valleyRun(780, {
        shot(250, "standing.png"),
        key(260, "down", kJump),
        key(266, "up", kJump),
        shot(272, "airborne.png"),
        shot(330, "landed.png"),
        key(340, "down", kRight),
        shot(370, "moving.png"),
        shot(440, "coins.png"),
        shot(560, "all-coins.png"),
        key(720, "up", kRight),
        shot(760, "end.png"),
    }));
    const int valley = run.find("[QVServices] Screen On Enter: Valley HUD");
    ASSERT_GE(valley, 0) << run.logText();
    EXPECT_GE(run.find(kCharacterMade, valley), 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Meadow HUD", valley), 0) << "left through End: " << run.logText();

    const Seen standing = centreOf(player.screenshot("standing.png"), kStandBlue);
    ASSERT_TRUE(standing.found);
    EXPECT_NEAR(standing.x, Run::kStartX, 10.0f);
    // The default look stands a little taller than the body it shows.
    EXPECT_NEAR(standing.y, Run::kRunY, 12.0f) << "dropped onto the ground";
    const Seen airborne = centreOf(player.screenshot("airborne.png"), kJumpYellow);
    ASSERT_TRUE(airborne.found) << "the jump look";
    EXPECT_GT(airborne.y, Run::kRunY + 20.0f) << "higher up";
    const Seen landed = centreOf(player.screenshot("landed.png"), kStandBlue);
    ASSERT_TRUE(landed.found) << "the default look again";
    EXPECT_NEAR(landed.y, standing.y, 2.0f) << "back on the ground";
    const Seen moving = centreOf(player.screenshot("moving.png"), kMoveBlue);
    ASSERT_TRUE(moving.found) << "the move look";
    EXPECT_GT(moving.x, standing.x + 20.0f) << "further right";
    EXPECT_NEAR(moving.y, Run::kRunY, 10.0f) << "running on the ground";

    const Screenshot coins = player.screenshot("coins.png");
    DesignPixels after{coins};
    EXPECT_FALSE(after.shows(Run::kFirstCoinX, Run::kRunY, kCoinGold)) << "the first coin was collected";
    EXPECT_TRUE(after.shows(Run::kFirstCoinX + Run::kCoinSpacing * 4, Run::kRunY, kCoinGold)) << "the last not yet";
    EXPECT_EQ(coinText(player.screenshot("standing.png")), "0");
    const std::string some = coinText(coins);
    EXPECT_TRUE(some.size() == 1 && some > "0" && some < std::to_string(Run::kCoinCount)) << some;
    EXPECT_EQ(coinText(player.screenshot("all-coins.png")), std::to_string(Run::kCoinCount));
    EXPECT_FALSE(player.screenshot("end.png").empty());

    scoreTable().clear();
    const std::string store = player.storeText("QV Sample");
    parseScores(storedValue(store, "ZR_Version"), storedValue(store, "QVP_Scores"), false);
    EXPECT_EQ(scoreRecord("").coins.total, Run::kCoinCount) << store;
    scoreTable().clear();
}

namespace {

// The HUD shows the picture of a stick at the design point with the scale:
// its knob in the middle and its ring round it, seen on at least three sides.
bool showsStick(const Screenshot& shot, float x, float y, float scale) {
    using Picture = QVSampleCharacter::StickPicture;
    const DesignPixels to{shot};
    if (!to.shows(x, y, rgbOf(Picture::kKnob))) return false;
    const float r = (Picture::kRingRadius - Picture::kRingWidth / 2.0f) * scale;
    int sides = 0;
    for (const auto& [dx, dy] : {std::pair{r, 0.0f}, std::pair{-r, 0.0f}, std::pair{0.0f, r}, std::pair{0.0f, -r}})
        sides += shot.regionIs(to.x(x + dx), to.y(y + dy), 1, 1, rgbOf(Picture::kRing), 40) ? 1 : 0;
    return sides >= 3;
}

}  // namespace

// In the Meadow, Escape shows the pause screen, as the HUD's PAUSE button
// does, and Escape again goes back to the game; the HUD draws its stick. The
// Valley answers Escape alike.
TEST(SampleCharacterRun, EscapePausesAndResumesTheMeadowAndTheValleyAndTheHudShowsItsStick) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = 440;
    options.inputScript = {click(120, 920.0f, 240.0f), shot(190, "meadow.png"), key(200, "down", kEscape),
                           key(202, "up", kEscape),   shot(240, "paused.png"), key(250, "down", kEscape),
                           key(252, "up", kEscape),   shot(290, "again.png"),  click(300, 800.0f, 510.0f),
                           key(360, "down", kEscape), key(362, "up", kEscape), shot(390, "valley-paused.png"),
                           key(400, "down", kEscape), key(402, "up", kEscape), shot(430, "valley-again.png")};
    const PlayerRun::Result run = runToTheEnd(player, options);
    const int meadow = run.find("[QVServices] Screen On Enter: Meadow HUD");
    ASSERT_GE(meadow, 0) << run.logText();
    const int escape = run.find("[QVPScreenScene] - key back clicked", meadow);
    ASSERT_GE(escape, 0) << run.logText();
    const int paused = run.find("[QVServices] Screen On Enter: Meadow Pause", escape);
    ASSERT_GE(paused, 0) << "Escape pauses: " << run.logText();
    const int again = run.find("[QVPScreenScene] - key back clicked", paused);
    ASSERT_GE(again, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Meadow HUD", again), 0) << "and goes back: " << run.logText();

    const int valley = run.find("[QVServices] Screen On Enter: Valley HUD", again);
    ASSERT_GE(valley, 0) << run.logText();
    const int valleyPaused = run.find("[QVServices] Screen On Enter: Valley Pause", valley);
    ASSERT_GE(valleyPaused, 0) << "Escape pauses the Valley: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Valley HUD", valleyPaused), 0)
        << "and goes back: " << run.logText();
    EXPECT_FALSE(showsStick(player.screenshot("valley-paused.png"), Run::kStickX, Run::kStickY, Run::kStickScale))
        << "the pause screen replaces the Valley's HUD";
    EXPECT_TRUE(showsStick(player.screenshot("valley-again.png"), Run::kStickX, Run::kStickY, Run::kStickScale));

    using Stick = QVSampleShop::HudStick;
    EXPECT_TRUE(showsStick(player.screenshot("meadow.png"), Stick::kX, Stick::kY, Stick::kScale));
    EXPECT_FALSE(showsStick(player.screenshot("paused.png"), Stick::kX, Stick::kY, Stick::kScale)) << "the pause screen replaces the HUD";
    EXPECT_TRUE(showsStick(player.screenshot("again.png"), Stick::kX, Stick::kY, Stick::kScale));
}

namespace {

// A run on a 640 x 360 display that goes into the Meadow through the menu's
// button, pauses it with Escape and follows the steps on its pause screen.
PlayerRun::Options pausedMeadowRun(unsigned frames, std::vector<std::string> steps) {
    const engine::Vec2 meadow = sampleButtonPosition("Meadow");
    steps.insert(steps.begin(), {click(120, meadow.x, meadow.y), key(200, "down", kEscape), key(202, "up", kEscape)});
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(steps);
    return options;
}

}  // namespace

// The paused Meadow takes no click: one where its VALLEY button is drawn, on
// the pause screen in front, leaves the world paused.
TEST(SampleCharacterRun, AClickWhereThePausedMeadowsValleyButtonIsLeavesItPaused) {
    const engine::Vec2 valley = sampleButtonPosition("Valley");
    ASSERT_GE(valley.x, 0.0f) << "the Meadow has its VALLEY button";
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    const PlayerRun::Result run = runToTheEnd(player, pausedMeadowRun(320, {click(250, valley.x, valley.y)}));
    const int paused = run.find("[QVServices] Screen On Enter: Meadow Pause");
    ASSERT_GE(paused, 0) << run.logText();
    EXPECT_LT(run.find("[QVServices] Screen On Enter: Valley", paused), 0) << run.logText();
    EXPECT_LT(run.find("[QVServices] Screen On Enter: Meadow HUD", paused), 0) << "still paused: " << run.logText();
}

// On the Meadow's pause screen the arrows move the highlight and Enter
// presses the highlighted button, which goes back to the game.
TEST(SampleCharacterRun, ArrowsAndEnterWorkTheMeadowsPauseScreen) {
    constexpr int kArrowDown = 29;
    constexpr int kEnter = 164;
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    const PlayerRun::Result run = runToTheEnd(
        player, pausedMeadowRun(330, {key(250, "down", kArrowDown), key(252, "up", kArrowDown),
                                      key(270, "down", kEnter), key(272, "up", kEnter)}));
    const int paused = run.find("[QVServices] Screen On Enter: Meadow Pause");
    ASSERT_GE(paused, 0) << run.logText();
    const int moved = run.find("hlight button: 13", paused);
    ASSERT_GE(moved, 0) << "the down arrow moves the highlight: " << run.logText();
    const int pressed = run.find("button activated", moved);
    ASSERT_GE(pressed, 0) << "Enter presses it: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Meadow HUD", pressed), 0) << run.logText();
}

// The runner has three lives: walking into the spikes behind its start costs one
// and restarts the world twice, the third ends the game and the game-over
// screen says so; Escape then restarts the world under its HUD again.
TEST(SampleCharacterRun, ThreeLivesGiveTwoRestartsThenTheEndingWhichEscapeRestarts) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    std::vector<std::string> steps;
    // Left is pressed again after every restart, which forgets held keys.
    for (int frame = 240; frame < 800; frame += 80) {
        steps.push_back(key(frame, "down", kLeft));
        steps.push_back(key(frame + 60, "up", kLeft));
    }
    steps.push_back(shot(840, "over.png"));
    steps.push_back(key(880, "down", kEscape));
    steps.push_back(key(882, "up", kEscape));
    steps.push_back(shot(960, "again.png"));
    const PlayerRun::Result run = runToTheEnd(player, valleyRun(1000, steps));
    const int valley = run.find("[QVServices] Screen On Enter: Valley HUD");
    ASSERT_GE(valley, 0) << run.logText();
    const int escape = run.find("[QVPScreenScene] - key back clicked", valley);
    ASSERT_GE(escape, 0) << run.logText();
    int made = 0;
    for (int at = run.find(kCharacterMade, valley); at >= 0 && at < escape; at = run.find(kCharacterMade, at + 1))
        ++made;
    EXPECT_EQ(made, 3) << "the start and two restarts, none after the third death: " << run.logText();
    EXPECT_GE(run.find(kCharacterMade, escape), 0) << "Escape restarts the ended world: " << run.logText();
    const int gameOver = run.find("[QVServices] Screen On Enter: Valley Game Over", valley);
    EXPECT_GE(gameOver, 0) << run.logText();
    EXPECT_LT(gameOver, escape) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Valley HUD", escape), 0) << "the HUD again: " << run.logText();

    const Screenshot over = player.screenshot("over.png");
    using GameOver = QVSampleWorldFlow::GameOver;
    EXPECT_TRUE(DesignPixels{over}.shows(368.0f, GameOver::kTitleY, rgbOf(GameOver::kTitleColour))) << "GAME OVER";
    EXPECT_FALSE(DesignPixels{player.screenshot("again.png")}.shows(368.0f, GameOver::kTitleY,
                                                                    rgbOf(GameOver::kTitleColour)))
        << "gone with the restart";
    EXPECT_TRUE(DesignPixels{over}.shows(Run::kSpikesX + 50.0f, Run::kRunY, kDefeatedGrey)) << "lies by the spikes";
    EXPECT_FALSE(centreOf(over, kStandBlue).found) << "no new runner after the third death";
    const Seen again = centreOf(player.screenshot("again.png"), kStandBlue);
    ASSERT_TRUE(again.found);
    EXPECT_NEAR(again.x, Run::kStartX, 10.0f);
}

// A checkpoint taken in one run of the player is where the next run on the same
// data home places the runner: the camera shows it where the run started. The
// coins of the checkpoint stay in the wallet, but entering a world starts the
// coins of its play at 0, so the coin text shows 0 again.
TEST(SampleCharacterRun, ACheckpointSurvivesARestartOfThePlayer) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    // Past the checkpoint, stopping short of the magnet behind it.
    const PlayerRun::Result taken =
        runToTheEnd(player, valleyRun(500, {key(240, "down", kRight), key(420, "up", kRight)}));
    const int valley = taken.find("[QVServices] Screen On Enter: Valley HUD");
    ASSERT_GE(valley, 0) << taken.logText();
    EXPECT_LT(taken.find("[QVServices] Screen On Enter: Meadow HUD", valley), 0) << "stopped short of the end";
    EXPECT_NE(storedValue(player.storeText("QV Sample"), "PQV_Checkpoints").find("Valley:"), std::string::npos);

    const PlayerRun::Result restored = runToTheEnd(player, valleyRun(300, {shot(280, "restored.png")}));
    // The camera moves back by the way from the start to the checkpoint.
    const int shift = static_cast<int>(Run::kCheckpointX - Run::kStartX);
    EXPECT_GE(restored.find("Restore Camera Positon: -" + std::to_string(shift) + ".000000",
                            restored.find("[QVServices] Screen On Enter: Valley HUD")),
              0)
        << restored.logText();
    const Screenshot shotAfter = player.screenshot("restored.png");
    const Seen runner = centreOf(shotAfter, kStandBlue);
    ASSERT_TRUE(runner.found);
    EXPECT_NEAR(runner.x, Run::kStartX, 10.0f) << "at the checkpoint, which the camera shows where the run began";
    EXPECT_NEAR(runner.y, Run::kRunY, 12.0f);
    const float lastCoin = Run::kFirstCoinX + Run::kCoinSpacing * (Run::kCoinCount - 1);
    EXPECT_TRUE(DesignPixels{shotAfter}.shows(lastCoin - shift, Run::kRunY, kCoinGold)) << "the field moved with it";
    EXPECT_EQ(coinText(shotAfter), "0");

    scoreTable().clear();
    const std::string store = player.storeText("QV Sample");
    parseScores(storedValue(store, "ZR_Version"), storedValue(store, "QVP_Scores"), false);
    EXPECT_EQ(scoreRecord("").coins.total, Run::kCoinCount) << "the wallet: " << store;
    scoreTable().clear();
}

// A life lost after the checkpoint restarts the world there with the coins the
// checkpoint held: the runner collects the coins, takes the checkpoint, walks
// back into the spikes and starts again at the checkpoint, its coin text at 5.
TEST(SampleCharacterRun, ALostLifeRestartsAtTheCheckpointWithItsCoins) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    const PlayerRun::Result run = runToTheEnd(player, valleyRun(720, {
        key(240, "down", kRight),
        key(420, "up", kRight),
        key(430, "down", kLeft),
        shot(700, "again.png"),
    }));
    const int valley = run.find("[QVServices] Screen On Enter: Valley HUD");
    ASSERT_GE(valley, 0) << run.logText();
    EXPECT_GE(run.find("Restore Camera Positon: ", valley), 0) << "restarted at the checkpoint: " << run.logText();
    const Screenshot again = player.screenshot("again.png");
    const Seen runner = centreOf(again, kStandBlue);
    ASSERT_TRUE(runner.found);
    EXPECT_NEAR(runner.x, Run::kStartX, 10.0f) << "at the checkpoint, which the camera shows where the run began";
    EXPECT_EQ(coinText(again), std::to_string(Run::kCoinCount));
}

// The HUD draws its stick; dragging it steers the runner right; letting go stops it.
TEST(SampleCharacterRun, TheStickDragsTheRunnerAndItsReleaseStopsIt) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    std::vector<std::string> steps = {shot(250, "before.png"), mouse(260, "down", Run::kStickX, Run::kStickY)};
    for (int i = 1; i <= 4; ++i) steps.push_back(mouse(260 + i, "move", Run::kStickX + 5.0f * i, Run::kStickY));
    steps.push_back(shot(290, "dragged.png"));
    steps.push_back(mouse(300, "up", Run::kStickX + 20.0f, Run::kStickY));
    steps.push_back(shot(340, "released.png"));
    steps.push_back(shot(380, "later.png"));
    runToTheEnd(player, valleyRun(400, steps));
    EXPECT_TRUE(showsStick(player.screenshot("before.png"), Run::kStickX, Run::kStickY, Run::kStickScale))
        << "the HUD shows where the stick is";
    const Seen before = centreOf(player.screenshot("before.png"), kStandBlue);
    const Seen dragged = centreOf(player.screenshot("dragged.png"), kMoveBlue);
    ASSERT_TRUE(before.found);
    ASSERT_TRUE(dragged.found) << "the move look while dragged";
    EXPECT_GT(dragged.x, before.x + 20.0f);
    const Seen released = centreOf(player.screenshot("released.png"), kStandBlue);
    const Seen later = centreOf(player.screenshot("later.png"), kStandBlue);
    ASSERT_TRUE(released.found) << "the default look once let go";
    ASSERT_TRUE(later.found);
    EXPECT_NEAR(later.x, released.x, 2.0f) << "stopped";
}

// Holding the shoot key fires the runner's gun: bullets fly out to its right,
// none before the key goes down.
TEST(SampleCharacterRun, HoldingTheShootKeyFiresBulletsFromTheRunner) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    const PlayerRun::Result run = runToTheEnd(player, valleyRun(340, {
        shot(240, "before.png"),
        key(250, "down", kSpace),
        shot(310, "shooting.png"),
        key(312, "up", kSpace),
    }));
    ASSERT_GE(run.find("[QVServices] Screen On Enter: Valley HUD"), 0) << run.logText();
    EXPECT_FALSE(centreOf(player.screenshot("before.png"), kBulletYellow).found) << "no bullet before the key";
    const Seen bullets = centreOf(player.screenshot("shooting.png"), kBulletYellow);
    ASSERT_TRUE(bullets.found) << "bullets in flight";
    EXPECT_GT(bullets.x, Run::kStartX + 20.0f) << "flying away to the right of the runner";
    EXPECT_NEAR(bullets.y, Run::kRunY, 30.0f) << "at the runner's height";
}

namespace {

// The design box around the pixels of the colour; found is false when none shows.
struct Box {
    bool found = false;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Box boxOf(const Screenshot& shot, const unsigned char (&rgb)[3]) {
    const DesignPixels to{shot};
    const std::array<int, 3> colour{rgb[0], rgb[1], rgb[2]};
    Box box;
    for (int py = 0; py < shot.height(); ++py)
        for (int px = 0; px < shot.width(); ++px) {
            if (!shot.regionIs(px, py, 1, 1, colour, 4)) continue;
            const float x = px / to.scale(), y = 320.0f - (py - shot.height() / 2.0f) / to.scale();
            box = {true, std::min(box.left, x), std::max(box.right, x), std::min(box.bottom, y), std::max(box.top, y)};
        }
    return box;
}

// Which of the boulder's four frames shows at its place; -1 for none.
int boulderFrame(const Screenshot& shot) {
    using Things = QVSampleAssetComponents::Layout;
    for (int frame = 0; frame < 4; ++frame) {
        const auto& rgb = QVSampleAssetComponents::Colours::kBoulder[frame];
        if (DesignPixels{shot}.shows(Things::kBoulderX, Things::kBoulderY, {rgb[0], rgb[1], rgb[2]})) return frame;
    }
    return -1;
}

}  // namespace

// Above the run, holding the HUD's "Dash" moves the drone right and makes the
// sled slide; "Hop" lifts the drone's jump look above its body until it lands;
// the turning boulder shows another frame; and the runner's bullets flash the
// armoured enemy twice and end it with the third hit and its death delay.
TEST(SampleCharacterRun, TheValleysDroneSledBoulderAndArmouredEnemyFollowTheirComponents) {
    using Things = QVSampleAssetComponents::Layout;
    using Shade = QVSampleAssetComponents::Colours;
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    std::vector<std::string> steps = {
        shot(250, "still.png"),
        mouse(255, "down", Things::kDashX, Things::kControlsY),
        shot(285, "dashing.png"),
        mouse(290, "up", Things::kDashX, Things::kControlsY),
        shot(296, "let-go.png"),
        mouse(300, "down", Things::kHopX, Things::kControlsY),
        mouse(302, "up", Things::kHopX, Things::kControlsY),
        shot(318, "hopping.png"),
        shot(420, "landed.png"),
        key(430, "down", kSpace),
    };
    for (int frame = 450; frame <= 510; frame += 5) steps.push_back(shot(frame, "hit-" + std::to_string(frame) + ".png"));
    steps.push_back(key(560, "up", kSpace));
    steps.push_back(shot(600, "after.png"));
    const PlayerRun::Result run = runToTheEnd(player, valleyRun(620, steps));
    ASSERT_GE(run.find("[QVServices] Screen On Enter: Valley HUD"), 0) << run.logText();

    const Screenshot still = player.screenshot("still.png");
    const Box drone = boxOf(still, Shade::kDrone);
    ASSERT_TRUE(drone.found) << "the drone";
    EXPECT_NEAR((drone.left + drone.right) / 2.0f, Things::kDroneX, 6.0f);
    EXPECT_FALSE(boxOf(still, Shade::kSledSlide).found) << "no slide before a control is held";
    const Screenshot dashing = player.screenshot("dashing.png");
    const Box dashed = boxOf(dashing, Shade::kDrone);
    ASSERT_TRUE(dashed.found);
    EXPECT_GT(dashed.left, drone.left + 20.0f) << "dashing right while held";
    EXPECT_TRUE(boxOf(dashing, Shade::kSledSlide).found) << "the sled slides while a control is held";
    EXPECT_FALSE(boxOf(player.screenshot("let-go.png"), Shade::kSledSlide).found) << "and stops when let go";

    const Box jump = boxOf(player.screenshot("hopping.png"), Shade::kDroneJump);
    ASSERT_TRUE(jump.found) << "the jump look";
    EXPECT_GT(jump.bottom, drone.top) << "above the drone's body";
    EXPECT_FALSE(boxOf(player.screenshot("landed.png"), Shade::kDroneJump).found) << "landed";

    const int first = boulderFrame(still);
    ASSERT_GE(first, 0) << "the boulder shows a frame";
    EXPECT_NE(boulderFrame(player.screenshot("landed.png")), first) << "its turning shows another frame";

    EXPECT_TRUE(boxOf(still, Shade::kArmoured).found) << "the armoured enemy";
    int flashes = 0;
    for (int frame = 450; frame <= 510; frame += 5)
        if (boxOf(player.screenshot("hit-" + std::to_string(frame) + ".png"), Shade::kArmouredHit).found) ++flashes;
    EXPECT_GT(flashes, 0) << "the damage look after a hit";
    const Screenshot after = player.screenshot("after.png");
    EXPECT_FALSE(boxOf(after, Shade::kArmoured).found) << "gone after the third hit and its death delay";
    EXPECT_FALSE(boxOf(after, Shade::kArmouredHit).found);
}

// The runner jumps up through the one-way ledge and stands on it, walks along it
// into the path's reach and is carried up and along with no key held, then let go.
TEST(SampleCharacterRun, TheRunnerJumpsUpThroughTheLedgeStandsOnItAndRidesThePath) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    runToTheEnd(player, valleyRun(720, {
        key(240, "down", kArrowRight),
        key(252, "up", kArrowRight),
        key(290, "down", kJumpKey),
        key(305, "up", kJumpKey),
        shot(340, "on-ledge.png"),
        key(350, "down", kArrowRight),
        // Let go before the path takes it: a rider ignores the keys.
        key(390, "up", kArrowRight),
        shot(500, "riding.png"),
        shot(700, "let-go.png"),
    }));
    const float onLedgeY = Run::kLedgeTop + Run::kCharacterSide / 2.0f;
    const Seen standing = centreOf(player.screenshot("on-ledge.png"), kStandBlue);
    ASSERT_TRUE(standing.found);
    EXPECT_GT(standing.x + Run::kCharacterSide / 4.0f, Run::kLedgeLeft) << "partly over the ledge";
    EXPECT_LT(standing.x, Run::kLedgeRight);
    EXPECT_NEAR(standing.y, onLedgeY, 12.0f) << "on the ledge, not the ground under it";

    const Seen riding = centreOf(player.screenshot("riding.png"), kStandBlue);
    ASSERT_TRUE(riding.found);
    EXPECT_GT(riding.y, onLedgeY + Run::kLiftRise * 0.8f) << "lifted well above the ledge";
    EXPECT_GT(riding.x, Run::kLiftX + 30.0f) << "carried along";

    const Seen letGo = centreOf(player.screenshot("let-go.png"), kStandBlue);
    ASSERT_TRUE(letGo.found);
    EXPECT_GT(letGo.x, Run::kLedgeRight) << "beyond the ledge";
    EXPECT_NEAR(letGo.y, Run::kRunY, 12.0f) << "dropped to the ground";
}
