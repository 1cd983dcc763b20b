#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "QVSample3DScene.h"
#include "QVSampleControls.h"
#include "QVSampleGame.h"
#include "QVSampleObjects.h"
#include "QVSampleUnits.h"
#include "QVSampleWorldFlow.h"
#include "QVSampleWorldLabel.h"
#include "support/DesignPixels.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Layout = QVSampleGame::Layout;

// The window shows the 1136 x 640 design area at one scale, centred (the
// sample fits the design width to the window).
struct DesignToPixels {
    const Screenshot& shot;
    int x(float designX) const { return static_cast<int>(std::lround(designX * scale())); }
    int y(float designY) const {
        return static_cast<int>(std::lround(shot.height() / 2.0f - (designY - 320.0f) * scale()));
    }
    float scale() const { return shot.width() / 1136.0f; }
};

// A point of a button's fill between its border and its text ("FULL SCREEN" is the widest).
constexpr float kFillX = Layout::kCentreX - 145.0f;

std::string click(int frame, float x, float y, int button = 0) {
    const std::string at = " " + std::to_string(button) + " " + std::to_string(static_cast<int>(x)) + " " +
                           std::to_string(static_cast<int>(y));
    return std::to_string(frame) + " mouse down" + at + "\n" + std::to_string(frame + 1) + " mouse up" + at;
}

bool hasFill(const Screenshot& shot, float designY, std::array<int, 3> fill) {
    DesignToPixels to{shot};
    return shot.regionIs(to.x(kFillX) - 2, to.y(designY) - 2, 5, 5, fill);
}

// White pixels of a centred button's text line, inside its white frame.
int textPixels(const Screenshot& shot, float designY) {
    DesignToPixels to{shot};
    int count = 0;
    for (int y = to.y(designY + 16.0f); y <= to.y(designY - 16.0f); ++y)
        for (int x = to.x(Layout::kCentreX - 120.0f); x <= to.x(Layout::kCentreX + 120.0f); ++x)
            count += shot.regionIs(x, y, 1, 1, {255, 255, 255}, 40) ? 1 : 0;
    return count;
}

// The options screen's corner squares, each seen at its centre.
bool showsTheDesignAreasCorners(const Screenshot& shot) {
    DesignToPixels to{shot};
    const std::array<int, 3> colour{Layout::kCornerColour[0], Layout::kCornerColour[1], Layout::kCornerColour[2]};
    const float near = Layout::kCornerSide / 2.0f;
    for (float x : {near, 1136.0f - near})
        for (float y : {near, 640.0f - near})
            if (!shot.regionIs(to.x(x) - 2, to.y(y) - 2, 5, 5, colour)) return false;
    return true;
}

const std::array<int, 3> kOptionsGreen{40, 140, 70};
const std::array<int, 3> kExitRed{170, 50, 50};
const std::array<int, 3> kBackBlue{70, 80, 110};

// Where the 3D world's amber "CRATES" sign shows from the start view, in design points.
constexpr float kSignLeft = 500.0f;
constexpr float kSignRight = 640.0f;
constexpr float kSignBottom = 420.0f;
constexpr float kSignTop = 460.0f;

// The sign's amber pixels, per 640 x 360 pixels of the picture.
int amberSignPixels(const Screenshot& shot) {
    DesignToPixels to{shot};
    int count = 0;
    for (int y = to.y(kSignTop); y <= to.y(kSignBottom); ++y)
        for (int x = to.x(kSignLeft); x <= to.x(kSignRight); ++x)
            count += shot.regionIs(x, y, 1, 1, {255, 190, 60}, 40) ? 1 : 0;
    return count * 640 * 360 / (shot.width() * shot.height());
}

// Where the 3D world's ball shows from the start view, in design points.
constexpr float kBallX = 520.0f;
constexpr float kBallY = 196.0f;

// The fill of the 3D world HUD's back button, left of its text.
bool showsBackButton(const Screenshot& shot) {
    DesignToPixels to{shot};
    return shot.regionIs(to.x(QVSample3DScene::kBackX - 80.0f) - 2, to.y(QVSample3DScene::kBackY) - 2, 5, 5, kBackBlue);
}
const std::array<int, 3> kFullScreenTeal{30, 140, 150};
const std::array<int, 3> kWindowPurple{120, 60, 150};
const std::array<int, 3> kTossGrey{90, 90, 100};
const std::array<int, 3> kHeadsGold{210, 170, 40};
const std::array<int, 3> kTailsSilver{150, 160, 170};

// Writes the sample into the player's folder and plays it in a 1280 x 720
// display for that many frames with the input script.
PlayerRun::Result runSample(PlayerRun& player, unsigned frames, std::vector<std::string> inputScript) {
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(inputScript);
    return player.run(options);
}

}  // namespace

// The sample as a player meets it: the menu after loading, the options screen
// and back, full screen and back to a window, the sound switched off (the
// sound button's face says so, in a colour of its own, unlike the dimmed face
// of a highlighted button), exit; the progress is saved on the way out.
TEST(SampleGameRun, GoesToTheOptionsAndBackTogglesFullScreenAndMuteAndExits) {
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 600, {
        "120 screenshot menu.png",
        click(125, kFillX, Layout::kOptionsY),
        "150 screenshot options.png",
        click(155, kFillX, Layout::kScreenModeY),
        "185 screenshot fullscreen.png",
        click(190, kFillX, Layout::kScreenModeY),
        "215 screenshot windowed.png",
        click(220, kFillX, Layout::kSoundY),
        "226 screenshot muted.png",
        click(230, kFillX, Layout::kBackY),
        "260 screenshot menu-again.png",
        click(265, kFillX, Layout::kExitY),
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();

    const int loaded = run.find("End loading data");
    ASSERT_GE(loaded, 0) << run.logText();
    const int menu = run.find("[QVServices] Screen On Enter: Menu", loaded);
    const int optionsScreen = run.find("[QVServices] Screen On Enter: Options", menu);
    const int backInMenu = run.find("[QVServices] Screen On Enter: Menu", optionsScreen);
    const int exit = run.find("Exit", backInMenu);
    EXPECT_GE(menu, 0) << run.logText();
    EXPECT_GE(optionsScreen, 0) << run.logText();
    EXPECT_GE(backInMenu, 0) << run.logText();
    EXPECT_GE(exit, 0) << run.logText();
    EXPECT_GE(run.find("[QVPSettingsController] - save complete", exit), 0) << run.logText();

    Screenshot menuShot = player.screenshot("menu.png");
    ASSERT_FALSE(menuShot.empty());
    EXPECT_EQ(menuShot.width(), 320);
    EXPECT_TRUE(hasFill(menuShot, Layout::kOptionsY, kOptionsGreen));
    EXPECT_TRUE(hasFill(menuShot, Layout::kExitY, kExitRed));

    Screenshot optionsShot = player.screenshot("options.png");
    EXPECT_TRUE(hasFill(optionsShot, Layout::kBackY, kBackBlue));
    EXPECT_TRUE(hasFill(optionsShot, Layout::kScreenModeY, kFullScreenTeal));

    Screenshot fullscreenShot = player.screenshot("fullscreen.png");
    EXPECT_EQ(fullscreenShot.width(), 640);
    EXPECT_TRUE(hasFill(fullscreenShot, Layout::kScreenModeY, kWindowPurple));
    EXPECT_TRUE(showsTheDesignAreasCorners(fullscreenShot)) << "full screen draws the whole design area";

    Screenshot windowedShot = player.screenshot("windowed.png");
    EXPECT_EQ(windowedShot.width(), 320);
    EXPECT_TRUE(hasFill(windowedShot, Layout::kScreenModeY, kFullScreenTeal));
    EXPECT_TRUE(showsTheDesignAreasCorners(windowedShot)) << "and so does the window again";
    EXPECT_TRUE(hasFill(windowedShot, Layout::kSoundY, rgbOf(Layout::kSoundOn))) << "the sound is on";

    Screenshot mutedShot = player.screenshot("muted.png");
    EXPECT_TRUE(hasFill(mutedShot, Layout::kSoundY, rgbOf(Layout::kSoundOff))) << "the sound is off";
    EXPECT_GT(textPixels(mutedShot, Layout::kSoundY), mutedShot.scaledCount(100)) << "and the face says so";

    Screenshot againShot = player.screenshot("menu-again.png");
    EXPECT_TRUE(hasFill(againShot, Layout::kOptionsY, kOptionsGreen));

    const std::string store = player.storeText("QV Sample");
    EXPECT_NE(store.find("key=\"QVP_muteEffectsSound\" value=\"true\""), std::string::npos) << store;
    EXPECT_NE(store.find("key=\"QVP_muteBackgroundSound\" value=\"true\""), std::string::npos) << store;
    EXPECT_NE(store.find("key=\"QVP_fullscreen\" value=\"false\""), std::string::npos) << store;
    EXPECT_NE(store.find("key=\"QVP_useModelFullscreen\" value=\"false\""), std::string::npos) << store;
    EXPECT_NE(store.find("Options Visited"), std::string::npos) << "the options' unlocker ran: " << store;
}

// The coin toss goes through a random node to heads or tails, whose button goes back.
TEST(SampleGameRun, TheCoinTossLandsOnHeadsOrTails) {
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 260, {
        click(120, kFillX, Layout::kCoinTossY),
        "150 screenshot toss.png",
        click(155, kFillX, Layout::kBackY),
        "185 screenshot back.png",
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();

    const int menu = run.find("[QVServices] Screen On Enter: Menu", run.find("End loading data"));
    ASSERT_GE(menu, 0) << run.logText();
    const int heads = run.find("[QVServices] Screen On Enter: Heads", menu);
    const int tails = run.find("[QVServices] Screen On Enter: Tails", menu);
    ASSERT_NE(heads >= 0, tails >= 0) << "exactly one side: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Menu", std::max(heads, tails)), 0) << run.logText();

    Screenshot toss = player.screenshot("toss.png");
    ASSERT_FALSE(toss.empty());
    EXPECT_TRUE(hasFill(toss, Layout::kBackY, heads >= 0 ? kHeadsGold : kTailsSilver));
    EXPECT_TRUE(hasFill(player.screenshot("back.png"), Layout::kCoinTossY, kTossGrey));
}

// Play leads to the 3D scene: its background colour shows under the HUD, the
// sign above the crates is not hidden by it, a click on the ball (with no move
// of the pointer before it) hits the ball, and the HUD's back button ends the
// world and returns to the menu.
TEST(SampleGameRun, PlaysTheSceneUnderItsHudAndGoesBackToTheMenu) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.exitAfterFrames = 400;
    options.inputScript = {
        click(120, kFillX, Layout::kPlayY),
        click(140, kBallX, kBallY),
        "160 screenshot world.png",
        click(165, QVSample3DScene::kBackX, QVSample3DScene::kBackY),
        "200 screenshot back.png",
        click(205, kFillX, Layout::kExitY),
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();

    const int hud = run.find("[QVServices] Screen On Enter: HUD");
    const int dealloc = run.find("Scene 3D dealloc", hud);
    const int menu = run.find("[QVServices] Screen On Enter: Menu", hud);
    EXPECT_GE(hud, 0) << run.logText();
    EXPECT_GE(dealloc, 0) << run.logText();
    EXPECT_GE(menu, 0) << run.logText();
    EXPECT_GE(run.find("JS Log: Ray hit: Ball", hud), 0) << run.logText();

    Screenshot world = player.screenshot("world.png");
    ASSERT_FALSE(world.empty());
    DesignToPixels to{world};
    const std::array<int, 3> background{static_cast<int>(QVSample3DScene::kRed),
                                        static_cast<int>(QVSample3DScene::kGreen),
                                        static_cast<int>(QVSample3DScene::kBlue)};
    EXPECT_TRUE(world.regionIs(to.x(100.0f), to.y(600.0f), 5, 5, background)) << "the sky above the road";
    EXPECT_FALSE(world.regionIs(to.x(568.0f), to.y(20.0f), 5, 5, background)) << "the road and the ground below";
    // Haze: where the ground meets the sky it has taken on the sky's blue.
    int farY = to.y(600.0f);
    while (farY < to.y(100.0f) && world.regionIs(to.x(100.0f), farY, 1, 1, background, 4)) ++farY;
    const std::array<int, 3> far = world.pixel(to.x(100.0f), farY + 1);
    const std::array<int, 3> near = world.pixel(to.x(100.0f), to.y(100.0f));
    EXPECT_GT(far[2] - far[1], near[2] - near[1] + 20) << "far " << far[1] << "," << far[2] << " near " << near[1]
                                                        << "," << near[2];
    EXPECT_TRUE(showsBackButton(world));
    EXPECT_GT(amberSignPixels(world), 100) << "the sign above the crates shows";
    EXPECT_FALSE(world.regionIs(to.x(540.0f), to.y(kSignTop), 5, 5, kBackBlue)) << "no HUD button covers it";

    Screenshot back = player.screenshot("back.png");
    EXPECT_TRUE(hasFill(back, Layout::kOptionsY, kOptionsGreen));
}

std::string key(int frame, int engineCode) {
    const std::string code = " " + std::to_string(engineCode);
    return std::to_string(frame) + " key down" + code + "\n" + std::to_string(frame + 1) + " key up" + code;
}

namespace {

// Pixels that differ between two shots of the same size by more than the tolerance in a channel.
int differingPixels(const Screenshot& first, const Screenshot& second, int tolerance) {
    int count = 0;
    for (int y = 0; y < first.height(); y += 2)
        for (int x = 0; x < first.width(); x += 2) {
            const auto a = first.pixel(x, y);
            const auto b = second.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[c] - b[c]) > tolerance) {
                    ++count;
                    break;
                }
        }
    return count;
}

}  // namespace

// Keys become signals in the 3D scene: G ends the game once however often it
// is pressed, and the game-over screen says so over the stopped world; Escape
// (its RESTART button's key) plays the scene again under its HUD, where P
// opens the pause screen over the world and pauses it. Escape there (its
// RESUME button's key) goes back to the moving world, where Escape (the HUD's
// PAUSE button's key) pauses it again, as in the 2D worlds.
TEST(SampleGameRun, GEndsTheGameWhoseRestartOrEscapePlaysAgainAndPOrEscapePausesWhereEscapeResumes) {
    constexpr int kG = 124 + ('G' - 'A');
    constexpr int kP = 124 + ('P' - 'A');
    constexpr int kEscape = 6;
    using GameOver = QVSample3DScene::GameOver;
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.exitAfterFrames = 520;
    options.inputScript = {
        click(120, kFillX, Layout::kPlayY), key(170, kG), key(180, kG), "240 screenshot over.png",
        "270 screenshot still.png", key(280, kEscape), "330 screenshot again.png", key(340, kP),
        "410 screenshot pause.png", key(415, kEscape), "450 screenshot resumed.png",
        "460 screenshot resumed-later.png", key(470, kEscape), "510 screenshot escape-pause.png",
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "GAME OVER from World3d"), 1) << run.logText();
    const int hud = run.find("[QVServices] Screen On Enter: HUD");
    ASSERT_GE(hud, 0) << run.logText();
    const int over = run.find(std::string("[QVServices] Screen On Enter: ") + GameOver::kScreenName, hud);
    ASSERT_GE(over, 0) << run.logText();
    const int again = run.find("[QVServices] Screen On Enter: HUD", over);
    ASSERT_GE(again, 0) << "RESTART plays the scene again: " << run.logText();
    const int paused = run.find("[QVServices] Screen On Enter: Pause", again);
    ASSERT_GE(paused, 0) << run.logText();
    const int resumed = run.find("[QVServices] Screen On Enter: HUD", paused);
    ASSERT_GE(resumed, 0) << "Escape resumes from the pause screen: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Pause", resumed), 0) << "Escape pauses: " << run.logText();

    // Left of their texts.
    const auto shows = [&](const Screenshot& shot, float designY, const QVMediaImage::Colour& colour) {
        DesignToPixels to{shot};
        return shot.regionIs(to.x(360.0f) - 1, to.y(designY) - 1, 3, 3, rgbOf(colour));
    };
    const auto showsTitle = [&](const Screenshot& shot) {
        return shows(shot, GameOver::kTitleY, GameOver::kTitleColour);
    };
    const Screenshot overShot = player.screenshot("over.png"), still = player.screenshot("still.png");
    const Screenshot againShot = player.screenshot("again.png"), pause = player.screenshot("pause.png");
    const Screenshot resumedShot = player.screenshot("resumed.png"), later = player.screenshot("resumed-later.png");
    const Screenshot escapePause = player.screenshot("escape-pause.png");
    ASSERT_FALSE(overShot.empty() || still.empty() || againShot.empty() || pause.empty() || resumedShot.empty() ||
                 later.empty() || escapePause.empty());
    EXPECT_TRUE(showsTitle(overShot)) << "GAME OVER";
    EXPECT_TRUE(shows(overShot, GameOver::kRestartY, GameOver::kRestartColour)) << "RESTART";
    EXPECT_FALSE(showsBackButton(overShot)) << "the game-over screen replaced the HUD";
    EXPECT_LT(differingPixels(overShot, still, 12), overShot.scaledCount(20)) << "the world stands still";
    EXPECT_FALSE(showsTitle(againShot)) << "gone with the restart";
    EXPECT_TRUE(showsBackButton(againShot));

    DesignToPixels to{pause};
    const std::array<int, 3> background{static_cast<int>(QVSample3DScene::kRed),
                                        static_cast<int>(QVSample3DScene::kGreen),
                                        static_cast<int>(QVSample3DScene::kBlue)};
    EXPECT_TRUE(pause.regionIs(to.x(100.0f), to.y(600.0f), 5, 5, background)) << "the world shows behind";
    EXPECT_TRUE(hasFill(pause, QVSampleControls::kResumeY, {200, 120, 40}));
    EXPECT_FALSE(showsBackButton(pause)) << "the pause screen replaced the HUD";

    EXPECT_TRUE(showsBackButton(resumedShot)) << "the HUD again";
    EXPECT_GT(differingPixels(resumedShot, later, 12), resumedShot.scaledCount(20)) << "the world moves again";
    EXPECT_TRUE(hasFill(escapePause, QVSampleControls::kResumeY, {200, 120, 40})) << "paused again";
    EXPECT_FALSE(showsBackButton(escapePause));
}

// The right mouse button is the scene's other way to its pause screen.
TEST(SampleGameRun, TheRightMouseButtonOpensThePauseScreenOverTheWorld) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.exitAfterFrames = 260;
    options.inputScript = {
        click(120, kFillX, Layout::kPlayY),
        click(170, 100.0f, 100.0f, QVSampleControls::kPauseMouseButton),
        "250 screenshot pause.png",
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int hud = run.find("[QVServices] Screen On Enter: HUD");
    EXPECT_GE(hud, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Pause", hud), 0) << run.logText();
    Screenshot pause = player.screenshot("pause.png");
    ASSERT_FALSE(pause.empty());
    EXPECT_TRUE(hasFill(pause, QVSampleControls::kResumeY, {200, 120, 40}));
}

// The controls script greets, counts the presses of K in the scripts' settings
// and opens the pause screen at its limit. Showing a screen over the 3D world
// saves its progress: the next run restores the count, though the first was
// killed later in the world, with no save at exit.
TEST(SampleGameRun, TheControlsScriptCountsPressesKeepsTheCountAndPausesAtItsLimit) {
    constexpr int kK = 124 + ('K' - 'A');
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.exitAfterFrames = 400;
    options.inputScript = {
        click(120, kFillX, Layout::kPlayY), key(170, kK), key(180, kK), key(190, kK), "320 screenshot counted.png",
        "325 screenshot kill-mark.png",
    };
    options.killWhenWritten = "kill-mark.png";
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    ASSERT_TRUE(run.killed) << run.logText();
    int at = run.find(std::string("JS Log: ") + QVSampleControls::kGreeting);
    EXPECT_GE(at, 0) << run.logText();
    for (const char* count : {"0", "1", "2", "3"}) {
        at = run.find(std::string("JS Log: Controls count: ") + count, at);
        EXPECT_GE(at, 0) << count << "\n" << run.logText();
    }
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Pause", at), 0) << run.logText();
    Screenshot counted = player.screenshot("counted.png");
    ASSERT_FALSE(counted.empty());
    EXPECT_TRUE(hasFill(counted, QVSampleControls::kResumeY, {200, 120, 40}));

    PlayerRun::Options again;
    again.exitAfterFrames = 200;
    again.inputScript = {click(120, kFillX, Layout::kPlayY)};
    PlayerRun::Result second = player.run(again);
    ASSERT_FALSE(second.timedOut) << second.logText();
    const int loading = second.find("loading JS Settings: ");
    ASSERT_GE(loading, 0) << second.logText();
    EXPECT_NE(second.log[loading].find("\"controlsPresses\":3"), std::string::npos) << second.log[loading];
    const int restored = second.find("JS Log: Settings restored: ", loading);
    ASSERT_GE(restored, 0) << second.logText();
    EXPECT_NE(second.log[restored].find("controlsPresses"), std::string::npos) << second.log[restored];
    EXPECT_GE(second.find("JS Log: Controls count: 3", loading), 0) << second.logText();
}

// The menu's star turns through its frames, then fades out after its autohide
// time (4 s) and a fade of 2 s. The loading counter is not checked here: the
// sample loads within the first frames and logs too little for holdLogUntil to
// keep its loading screen up.
TEST(SampleGameRun, TheMenuStarTurnsThroughItsFramesThenFadesOut) {
    const std::array<int, 3> starFills[] = {{250, 210, 60}, {250, 160, 40}, {240, 100, 40}};
    const int turnFrames[] = {100, 102, 104, 106};  // one turn of four frames of 1/30 s each
    std::vector<std::string> script;
    for (int frame : turnFrames) script.push_back(std::to_string(frame) + " screenshot turn" + std::to_string(frame) + ".png");
    script.push_back("500 screenshot faded.png");
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 505, script);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    ASSERT_GE(run.find("[QVServices] Screen On Enter: Menu"), 0) << run.logText();

    auto starFillOf = [&](const Screenshot& shot) {
        DesignToPixels to{shot};
        for (size_t i = 0; i < std::size(starFills); ++i)
            if (shot.regionIs(to.x(120.0f) - 2, to.y(560.0f) - 2, 5, 5, starFills[i])) return static_cast<int>(i);
        return -1;
    };
    std::set<int> seen;
    for (int frame : turnFrames) {
        const int fill = starFillOf(player.screenshot("turn" + std::to_string(frame) + ".png"));
        EXPECT_GE(fill, 0) << "frame " << frame;
        seen.insert(fill);
    }
    EXPECT_GE(seen.size(), 2u) << "the star changes frames";

    Screenshot faded = player.screenshot("faded.png");
    ASSERT_FALSE(faded.empty());
    DesignToPixels to{faded};
    const std::array<int, 3> background = faded.pixel(to.x(40.0f), to.y(560.0f));
    // The whole star, border included, is gone.
    EXPECT_TRUE(faded.regionIs(to.x(88.0f), to.y(592.0f), to.x(152.0f) - to.x(88.0f), to.y(528.0f) - to.y(592.0f),
                               background));
    EXPECT_TRUE(hasFill(faded, Layout::kOptionsY, kOptionsGreen)) << "the menu stays";
}

namespace {

// Nearly white pixels in the band below the HUD's back button, where the
// distance label's digits show over the scene's blue.
int whitePixelsAbove(const Screenshot& shot) {
    int count = 0;
    for (int y = shot.height() * 31 / 100; y < shot.height() * 40 / 100; ++y)
        for (int x = shot.width() * 2 / 5; x < shot.width() * 3 / 5; ++x) {
            const auto p = shot.pixel(x, y);
            if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++count;
        }
    return count;
}

}  // namespace

// The scene's distance label shows above the crates, then fades out after
// its autohide time and a fade of 2 s.
TEST(SampleGameRun, TheWorldsDistanceLabelShowsThenFades) {
    PlayerRun player;
    const int fadedFrame = 130 + static_cast<int>((QVSampleWorldLabel::kAutohideSeconds + 3.0f) * 60.0f);
    PlayerRun::Result run = runSample(player, fadedFrame + 5,
                                      {click(120, kFillX, Layout::kPlayY), "170 screenshot label.png",
                                       std::to_string(fadedFrame) + " screenshot faded.png"});
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    Screenshot shown = player.screenshot("label.png");
    Screenshot faded = player.screenshot("faded.png");
    ASSERT_FALSE(shown.empty());
    ASSERT_FALSE(faded.empty());
    EXPECT_GT(whitePixelsAbove(shown), shown.scaledCount(10));
    EXPECT_EQ(whitePixelsAbove(faded), 0);
}

// The menu's Meadow button enters the 2D world: its sections are added as the
// field scrolls, the first section's label moves left with the game speed
// between two frames, and the HUD's back button ends the world.
TEST(SampleGameRun, TheMeadowScrollsItsFieldAndGoesBackToTheMenu) {
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 420, {
        click(120, 920.0f, 240.0f),
        "200 screenshot meadow200.png",
        "260 screenshot meadow260.png",
        click(350, QVSampleWorldFlow::Hud::kBackX, QVSampleWorldFlow::Hud::kBackY),
        "400 screenshot back.png",
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int hud = run.find("[QVServices] Screen On Enter: Meadow HUD");
    ASSERT_GE(hud, 0) << run.logText();
    const int first = run.find("add level section: ", hud);
    EXPECT_GE(run.find("add level section: ", first + 1), 0) << "a second section joins ahead";
    const int dealloc = run.find("QVPScreenScene - deallocated", hud);
    EXPECT_GE(dealloc, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Menu", dealloc), 0) << run.logText();

    // The section label is the only white text in its band across the field.
    auto labelX = [](const Screenshot& shot) {
        DesignToPixels to{shot};
        const int top = to.y(440.0f), bottom = to.y(400.0f);
        long sum = 0, count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.regionIs(x, y, 1, 1, {255, 255, 255}, 30)) sum += x, ++count;
        return count ? static_cast<float>(sum) / count / to.scale() : -1.0f;
    };
    const float before = labelX(player.screenshot("meadow200.png"));
    const float after = labelX(player.screenshot("meadow260.png"));
    ASSERT_GE(before, 0.0f);
    ASSERT_GE(after, 0.0f);
    // 60 frames at 4 points a frame.
    EXPECT_NEAR(before - after, 240.0f, 12.0f);
    EXPECT_TRUE(hasFill(player.screenshot("back.png"), Layout::kOptionsY, kOptionsGreen));
}

namespace {

// A key pressed at the frame and released at the next.
std::string keyTap(int frame, int code) {
    const std::string frames[] = {std::to_string(frame), std::to_string(frame + 1)};
    return frames[0] + " key down " + std::to_string(code) + "\n" + frames[1] + " key up " + std::to_string(code);
}

// A highlighted button shows its face at half brightness.
std::array<int, 3> highlighted(std::array<int, 3> face) { return {face[0] / 2, face[1] / 2, face[2] / 2}; }

// How wide a centred button's fill is, in design points, along a row between
// its text and its top edge: 312 at rest, a tenth more when grown by the highlight.
float fillWidth(const Screenshot& shot, float designY, std::array<int, 3> fill) {
    DesignToPixels to{shot};
    const int row = to.y(designY + 35.0f);
    int count = 0;
    for (int x = to.x(Layout::kCentreX - 200.0f); x <= to.x(Layout::kCentreX + 200.0f); ++x)
        count += shot.regionIs(x, row, 1, 1, fill) ? 1 : 0;
    return count / to.scale();
}
constexpr float kGrownFillWidth = 328.0f;

constexpr int kEnter = 164;
constexpr int kEscape = 6;
constexpr int kInsert = 20;
constexpr int kDelete = 23;
constexpr int kControllerUp = 19;
constexpr int kControllerA = 96;
constexpr int kArrowUp = 28;
constexpr int kArrowDown = 29;

}  // namespace

TEST(SampleGameRun, EnterPlaysFromTheMenu) {
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 220, {keyTap(120, kEnter)});
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int menu = run.find("[QVServices] Screen On Enter: Menu");
    ASSERT_GE(menu, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: HUD", menu), 0) << run.logText();
}

// The options are walked with the keyboard's highlight keys (Insert moves down,
// Delete presses) and a game controller's (up, A), or with the arrows and
// Enter; Escape exits from the menu. The sound button keeps the face that says
// whether the sound is on under the highlight, which grows it instead.
TEST(SampleGameRun, TheHighlightKeysWalkTheOptionsAndEscapeExits) {
    struct Keys {
        const char* what;
        int down, up, press;
    };
    const Keys cases[] = {
        {"the controller's keys", kInsert, kControllerUp, kControllerA},
        {"the arrows and Enter", kArrowDown, kArrowUp, kEnter},
    };
    for (const Keys& keys : cases) {
        SCOPED_TRACE(keys.what);
        PlayerRun player;
        PlayerRun::Result run = runSample(player, 400, {
            click(120, kFillX, Layout::kOptionsY),
            keyTap(160, keys.down),
            keyTap(163, keys.down),
            keyTap(166, keys.down),
            "172 screenshot down.png",
            keyTap(175, keys.up),
            "180 screenshot up.png",
            keyTap(185, keys.press == kControllerA ? kDelete : keys.press),
            "190 screenshot muted.png",
            keyTap(195, keys.up),
            "198 screenshot moved-on.png",
            keyTap(200, keys.press),
            keyTap(260, kEscape),
        });
        ASSERT_FALSE(run.timedOut) << run.logText();
        EXPECT_EQ(run.exitCode, 0) << run.logText();

        const int options = run.find("[QVServices] Screen On Enter: Options");
        ASSERT_GE(options, 0) << run.logText();
        const int menu = run.find("[QVServices] Screen On Enter: Menu", options);
        EXPECT_GE(menu, 0) << "the press took the back button: " << run.logText();
        EXPECT_GE(run.find("Exit", menu), 0) << run.logText();

        Screenshot down = player.screenshot("down.png");
        ASSERT_FALSE(down.empty());
        EXPECT_TRUE(hasFill(down, Layout::kScreenModeY, highlighted(kFullScreenTeal))) << "the lowest button";
        EXPECT_TRUE(hasFill(down, Layout::kSoundY, rgbOf(Layout::kSoundOn)));
        EXPECT_LT(fillWidth(down, Layout::kSoundY, rgbOf(Layout::kSoundOn)), kGrownFillWidth);
        Screenshot up = player.screenshot("up.png");
        EXPECT_TRUE(hasFill(up, Layout::kSoundY, rgbOf(Layout::kSoundOn))) << "highlighted, the sound is still on";
        EXPECT_GT(fillWidth(up, Layout::kSoundY, rgbOf(Layout::kSoundOn)), kGrownFillWidth) << "and grown";
        EXPECT_TRUE(hasFill(up, Layout::kScreenModeY, kFullScreenTeal));
        Screenshot muted = player.screenshot("muted.png");
        EXPECT_TRUE(hasFill(muted, Layout::kSoundY, rgbOf(Layout::kSoundOff))) << "the press muted it";
        EXPECT_GT(fillWidth(muted, Layout::kSoundY, rgbOf(Layout::kSoundOff)), kGrownFillWidth);
        Screenshot movedOn = player.screenshot("moved-on.png");
        EXPECT_TRUE(hasFill(movedOn, Layout::kSoundY, rgbOf(Layout::kSoundOff))) << "still muted";
        EXPECT_LT(fillWidth(movedOn, Layout::kSoundY, rgbOf(Layout::kSoundOff)), kGrownFillWidth);
        EXPECT_TRUE(hasFill(movedOn, Layout::kBackY, highlighted(kBackBlue)));

        const std::string store = player.storeText("QV Sample");
        EXPECT_NE(store.find("key=\"QVP_muteEffectsSound\" value=\"true\""), std::string::npos)
            << "the press took the sound button: " << store;
    }
}

// The Meadow's own pause button shows the pause screen over the still field,
// Escape goes back to the HUD and the field moves again, the pause screen's
// restart rebuilds the world, and the world button "Valley" leads to the
// second world, under its sky with its dunes across the whole width, whose
// back button returns to the menu.
TEST(SampleGameRun, TheMeadowPausesResumesRestartsAndLeadsToTheValley) {
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 540, {
        click(120, 920.0f, 240.0f),
        click(200, 800.0f, 600.0f),
        "230 screenshot paused.png",
        keyTap(240, kEscape),
        "260 screenshot resumed260.png",
        "300 screenshot resumed300.png",
        click(320, 800.0f, 600.0f),
        click(340, 568.0f, 380.0f),
        click(400, 800.0f, 510.0f),
        "460 screenshot valley.png",
        click(480, QVSampleWorldFlow::Hud::kBackX, QVSampleWorldFlow::Hud::kBackY),
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int paused = run.find("[QVServices] Screen On Enter: Meadow Pause");
    ASSERT_GE(paused, 0) << run.logText();
    const int back = run.find("[QVPScreenScene] - key back clicked", paused);
    ASSERT_GE(back, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Meadow HUD", back), 0) << run.logText();
    const int pausedAgain = run.find("[QVServices] Screen On Enter: Meadow Pause", back);
    ASSERT_GE(pausedAgain, 0) << run.logText();
    const int restarted = run.find("[destinetion] updaing object creation queue", pausedAgain);
    ASSERT_GE(restarted, 0) << "the restart rebuilt the first section: " << run.logText();
    const int valley = run.find("[QVServices] Screen On Enter: Valley HUD", restarted);
    ASSERT_GE(valley, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Menu", valley), 0) << run.logText();

    const Screenshot pauseShot = player.screenshot("paused.png");
    ASSERT_FALSE(pauseShot.empty());
    DesignToPixels to{pauseShot};
    EXPECT_TRUE(pauseShot.regionIs(to.x(440.0f) - 2, to.y(380.0f) - 2, 5, 5, {200, 80, 60})) << "the restart button";

    // The section label, the only white text in its band, moves 4 points a frame again.
    auto labelX = [](const Screenshot& shot) {
        DesignToPixels to{shot};
        long sum = 0, count = 0;
        for (int y = to.y(440.0f); y <= to.y(400.0f); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.regionIs(x, y, 1, 1, {255, 255, 255}, 30)) sum += x, ++count;
        return count ? static_cast<float>(sum) / count / to.scale() : -1.0f;
    };
    const float before = labelX(player.screenshot("resumed260.png"));
    const float after = labelX(player.screenshot("resumed300.png"));
    ASSERT_GE(before, 0.0f);
    ASSERT_GE(after, 0.0f);
    EXPECT_NEAR(before - after, 160.0f, 12.0f);

    const Screenshot valleyShot = player.screenshot("valley.png");
    ASSERT_FALSE(valleyShot.empty());
    int dunes = 0;
    for (int y = 0; y < valleyShot.height(); y += 4)
        for (int x = 0; x < valleyShot.width(); x += 4) dunes += valleyShot.regionIs(x, y, 1, 1, {210, 170, 90}) ? 1 : 0;
    EXPECT_GT(dunes, 100) << "the valley's dunes are shown";
    using Valley = QVSampleWorldFlow::Valley;
    DesignToPixels at{valleyShot};
    EXPECT_TRUE(valleyShot.regionIs(at.x(1125.0f) - 2, at.y(Valley::kDunesY + 40.0f) - 2, 5, 5, rgbOf(Valley::kDunes)))
        << "the dunes reach the right edge";
    for (float x : {10.0f, 450.0f, 1125.0f})
        EXPECT_TRUE(valleyShot.regionIs(at.x(x) - 2, at.y(300.0f) - 2, 5, 5, rgbOf(Valley::kSky))) << "the sky at " << x;
}

namespace {

// Pixels of a colour close to the reference, counted over the shot.
int pixelsNear(const Screenshot& shot, std::array<int, 3> reference, int tolerance) {
    int count = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (shot.regionIs(x, y, 1, 1, reference, tolerance)) ++count;
    return count;
}

}  // namespace

// The scene's media: meshes, the sign, the coin, the sparks, the robot whose
// pose and trail change, and the hum held on M twice; nothing fails to load.
TEST(SampleGameRun, TheScenesMediaShowAndMoveWithoutErrors) {
    constexpr int kM = 124 + ('M' - 'A');
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.exitAfterFrames = 330;
    options.inputScript = {
        click(120, kFillX, Layout::kPlayY),
        "200 key down " + std::to_string(kM),
        "215 key up " + std::to_string(kM),
        "230 key down " + std::to_string(kM),
        "245 key up " + std::to_string(kM),
        "250 screenshot media.png",
        "290 screenshot later.png",
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    for (const std::string& line : run.log)
        for (const char* failure : {"cannot be loaded", "cannot be found", "has no font", "has no entities"})
            EXPECT_EQ(line.find(failure), std::string::npos) << line;

    Screenshot media = player.screenshot("media.png");
    Screenshot later = player.screenshot("later.png");
    ASSERT_FALSE(media.empty());
    ASSERT_FALSE(later.empty());
    EXPECT_GT(pixelsNear(media, {240, 200, 40}, 40), 20) << "the coin's gold";
    EXPECT_GT(differingPixels(media, later, 24), 50) << "the robot's pose, its trail and the sparks moved";
}

namespace {

// Pixels of the colour, within a small tolerance, anywhere in the picture.
int pixelsOf(const Screenshot& shot, const unsigned char (&rgb)[3]) {
    const std::array<int, 3> wanted{rgb[0], rgb[1], rgb[2]};
    int count = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (shot.regionIs(x, y, 1, 1, wanted, 8)) ++count;
    return count;
}

// White pixels of the design rectangle, where the world's texts show.
int whitePixelsIn(const Screenshot& shot, float left, float bottom, float right, float top) {
    DesignToPixels to{shot};
    int count = 0;
    for (int y = to.y(top); y <= to.y(bottom); ++y)
        for (int x = to.x(left); x <= to.x(right); ++x)
            count += shot.regionIs(x, y, 1, 1, {255, 255, 255}, 30) ? 1 : 0;
    return count;
}

// The share of points across the picture's width, at the design height, that show the colour.
float shareAcross(const Screenshot& shot, float designY, std::array<int, 3> colour) {
    DesignToPixels to{shot};
    int shown = 0, points = 0;
    for (float x = 10.0f; x < 1136.0f; x += 20.0f, ++points)
        shown += shot.regionIs(to.x(x), to.y(designY), 1, 1, colour) ? 1 : 0;
    return static_cast<float>(shown) / static_cast<float>(points);
}

}  // namespace

// The Meadow's first section brings its units onto the field: the walking
// enemy, the one-way and the moving platform, and the sparks its spawner
// sends up while showing nothing itself. The selected character is there, the
// distance and the best distance have their captions, and the sky spans the
// picture's width. No HUD button hides the character where the field brings
// it in again with its first section, at the ground on the right.
TEST(SampleGameRun, TheMeadowsUnitsShowAndItsSpawnerSendsSparks) {
    constexpr int kRunnerFrames[] = {200, 210, 220};
    std::vector<std::string> steps = {
        click(120, 920.0f, 240.0f),
        "170 screenshot units170.png",
        "260 screenshot units260.png",
    };
    for (int frame : kRunnerFrames)
        steps.push_back(std::to_string(frame) + " screenshot runner" + std::to_string(frame) + ".png");
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 280, steps);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    using Colours = QVSampleUnits::Colours;
    const Screenshot& early = player.screenshot("units170.png");
    ASSERT_FALSE(early.empty());
    // A quarter of each picture's fill at the screenshot's scale, with room to spare.
    const float area = early.width() * early.height() / (1136.0f * 640.0f) / 4.0f;
    EXPECT_GT(pixelsOf(early, Colours::kEnemy), 34 * 34 * area / 2);
    EXPECT_GT(pixelsOf(early, Colours::kOneWay), 194 * 14 * area / 2);
    EXPECT_GT(pixelsOf(early, Colours::kMoving), 134 * 14 * area / 2);
    const Screenshot& later = player.screenshot("units260.png");
    ASSERT_FALSE(later.empty());
    EXPECT_GT(pixelsOf(later, Colours::kSpark), 10 * 10 * area) << "two sparks or more";

    using Meadow = QVSampleObjects::Meadow;
    const unsigned char runnerBlue[3] = {70, 160, 230};
    EXPECT_GT(pixelsOf(later, runnerBlue), 60 * 60 * area) << "the character";
    for (int frame : kRunnerFrames)
        EXPECT_GT(pixelsOf(player.screenshot("runner" + std::to_string(frame) + ".png"), runnerBlue), 60 * 60 * area)
            << "the character in sight at frame " << frame;
    for (float y : {Meadow::kDistanceY, Meadow::kBestY})
        EXPECT_GT(whitePixelsIn(later, Meadow::kCaptionX - 60.0f, y - 15.0f, Meadow::kCaptionX + 60.0f, y + 15.0f), 20)
            << "a caption at " << y;
    const std::array<int, 3> sky{Meadow::kSky[0], Meadow::kSky[1], Meadow::kSky[2]};
    EXPECT_GT(shareAcross(later, 470.0f, sky), 0.9f) << "the sky";
}
