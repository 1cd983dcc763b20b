/*
 * Plays the sample game in a player process from a timed input script and checks keyboard and
 * controller navigation through its log, its screenshots and its saved store. runSample writes the
 * game into the player's folder and runs it at 1280 x 720 for the given number of frames. keyTap
 * and mouseClick each build one press and its release as two script lines. fillAt turns a design
 * point into window pixels to test a button's fill. Each log search starts from the previous hit,
 * so the order of the screens is checked as well as their presence.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "QVSampleGame.h"
#include "support/PlayerRun.h"

// Named, not anonymous: the tests are compiled in batches beside the other sample runs.
namespace sample_keys {

using Layout = QVSampleGame::Layout;

// A key pressed at the frame and released at the next.
std::string keyTap(int frame, int code) {
    const std::string key = " key down " + std::to_string(code);
    // Two script lines in one string, for example keyTap(160, 20) gives "160 key down 20" and "161
    // key up 20".
    return std::to_string(frame) + key + "\n" + std::to_string(frame + 1) + " key up " + std::to_string(code);
}

std::string mouseClick(int frame, float x, float y) {
    // Design coordinates are truncated to whole numbers, and the 0 before them is the mouse
    // button.
    const std::string at = " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    return std::to_string(frame) + " mouse down 0" + at + "\n" + std::to_string(frame + 1) + " mouse up 0" + at;
}

// The window shows the design area at one scale, centred.
bool fillAt(const Screenshot& shot, float designY, std::array<int, 3> fill) {
    // The design width fills the window width, so x needs no offset: at 1280 wide the scale is
    // 1280 / 1136, about 1.127.
    const float scale = shot.width() / 1136.0f;
    const int x = static_cast<int>(std::lround((Layout::kCentreX - 145.0f) * scale));
    const int y = static_cast<int>(std::lround(shot.height() / 2.0f - (designY - 320.0f) * scale));
    // A 5 x 5 block around the point must all show the fill.
    return shot.regionIs(x - 2, y - 2, 5, 5, fill);
}

// A highlighted button shows its face at half brightness.
std::array<int, 3> highlighted(std::array<int, 3> face) { return {face[0] / 2, face[1] / 2, face[2] / 2}; }

constexpr int kEnter = 164;
constexpr int kEscape = 6;
constexpr int kInsert = 20;
constexpr int kDelete = 23;
constexpr int kControllerUp = 19;
constexpr int kControllerA = 96;
const std::array<int, 3> kSoundOrange{200, 130, 30};
const std::array<int, 3> kFullScreenTeal{30, 140, 150};

// Returns the run as it ended; each test checks timedOut and exitCode itself.
PlayerRun::Result runSample(PlayerRun& player, unsigned frames, std::vector<std::string> inputScript) {
    QVSampleGame::write(player.gameFolder());
    PlayerRun::Options options;
    options.display = "1280x720";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(inputScript);
    return player.run(options);
}

}  // namespace sample_keys

using namespace sample_keys;

TEST(SampleGameKeys, EnterPlaysFromTheMenu) {
    PlayerRun player;
    PlayerRun::Result run = runSample(player, 220, {keyTap(120, kEnter)});
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int menu = run.find("[QVServices] Screen On Enter: Menu");
    ASSERT_GE(menu, 0) << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: HUD", menu), 0) << run.logText();
}

// The options are walked with the keyboard's highlight keys (Insert moves down,
// Delete presses) and a game controller's (up, A); Escape exits from the menu.
TEST(SampleGameKeys, TheHighlightKeysWalkTheOptionsAndEscapeExits) {
    PlayerRun player;
    // Three Inserts take the highlight to the lowest button, up returns it to the sound button,
    // Delete presses it, and the next up must reach the back button for A to press it.
    PlayerRun::Result run = runSample(player, 400, {
        mouseClick(120, Layout::kCentreX, Layout::kOptionsY),
        keyTap(160, kInsert),
        keyTap(163, kInsert),
        keyTap(166, kInsert),
        "172 screenshot down.png",
        keyTap(175, kControllerUp),
        "180 screenshot up.png",
        keyTap(185, kDelete),
        keyTap(195, kControllerUp),
        keyTap(200, kControllerA),
        keyTap(260, kEscape),
    });
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();

    const int options = run.find("[QVServices] Screen On Enter: Options");
    ASSERT_GE(options, 0) << run.logText();
    const int menu = run.find("[QVServices] Screen On Enter: Menu", options);
    EXPECT_GE(menu, 0) << "A pressed the back button: " << run.logText();
    EXPECT_GE(run.find("Exit", menu), 0) << run.logText();

    Screenshot down = player.screenshot("down.png");
    ASSERT_FALSE(down.empty());
    // After the three Inserts only the screen-mode button is dimmed, while the sound button keeps
    // its full face.
    EXPECT_TRUE(fillAt(down, Layout::kScreenModeY, highlighted(kFullScreenTeal))) << "the lowest button";
    EXPECT_TRUE(fillAt(down, Layout::kSoundY, kSoundOrange));
    Screenshot up = player.screenshot("up.png");
    EXPECT_TRUE(fillAt(up, Layout::kSoundY, highlighted(kSoundOrange)));
    EXPECT_TRUE(fillAt(up, Layout::kScreenModeY, kFullScreenTeal));

    // The store is read after the run's exit, so the mute from the Delete press must have been
    // saved.
    const std::string store = player.storeText("QV Sample");
    EXPECT_NE(store.find("key=\"QVP_muteEffectsSound\" value=\"true\""), std::string::npos)
        << "Delete pressed the sound button: " << store;
}
