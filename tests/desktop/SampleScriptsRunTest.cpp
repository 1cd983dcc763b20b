#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "QVSample3DScene.h"
#include "QVSampleGame.h"
#include "QVSampleMedia.h"
#include "QVSampleScripts.h"
#include "support/DesignPixels.h"
#include "support/PixelDigits.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Layout = QVSampleGame::Layout;

// The pointer moves to the spot first, as a real mouse does before it presses.
std::string click(int frame, float x, float y) {
    const std::string point = std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    const std::string at = " 0 " + point;
    return std::to_string(frame) + " mouse move " + point + "\n" + std::to_string(frame) + " mouse down" + at + "\n" +
           std::to_string(frame + 1) + " mouse up" + at;
}

// Pixels of the rectangle (design points, y up) whose colours differ between the shots.
int changedPixels(const Screenshot& a, const Screenshot& b, float left, float bottom, float width, float height) {
    DesignPixels to{a};
    int changed = 0;
    for (int y = to.y(bottom + height); y <= to.y(bottom); ++y)
        for (int x = to.x(left); x <= to.x(left + width); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++changed;
        }
    return changed;
}

// Pixels of the whole shot close to the colour.
int pixelsNear(const Screenshot& shot, std::array<int, 3> colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const auto p = shot.pixel(x, y);
            if (std::abs(p[0] - colour[0]) <= tolerance && std::abs(p[1] - colour[1]) <= tolerance &&
                std::abs(p[2] - colour[2]) <= tolerance)
                ++count;
        }
    return count;
}

const std::array<int, 3> kMagenta{220, 40, 200};

// The number the HUD shows after its "HITS" caption.
std::string hitDigits(const Screenshot& shot) {
    DesignPixels to{shot};
    const float left = QVSampleScripts::kHitsX - 40.0f, top = QVSampleScripts::kCountsY + 22.0f;
    return readPixelDigits(shot, {to.x(left), to.y(top), to.x(left + 80.0f) - to.x(left), to.y(top - 44.0f) - to.y(top)});
}

int countLines(const PlayerRun::Result& run, const std::string& prefix) {
    int count = 0;
    for (int at = run.find(prefix); at >= 0; at = run.find(prefix, at + 1)) ++count;
    return count;
}

// Design rectangle of the ground the point light lights from the start view.
constexpr float kLightGlowLeft = 360.0f;
constexpr float kLightGlowBottom = 235.0f;

// Design rectangles of the robot, clear of the turning pink bar, and of the
// tag above the ball.
constexpr float kRobotLeft = 390.0f;
constexpr float kRobotBottom = 300.0f;
constexpr float kTagLeft = 465.0f;
constexpr float kTagBottom = 245.0f;
// The engine's code of the key the sample's robot lifts on.
constexpr int kLiftKeyCode = 124 + (QVSampleMedia::kLiftKey - 'A');

std::string tagDigits(const Screenshot& shot) {
    DesignPixels to{shot};
    return readPixelDigits(shot, {to.x(kTagLeft), to.y(kTagBottom + 55.0f), to.x(kTagLeft + 120.0f) - to.x(kTagLeft),
                                  to.y(kTagBottom) - to.y(kTagBottom + 55.0f)});
}

// Pixels of the pulsing image that differ between the shots.
int pulseChanged(const Screenshot& a, const Screenshot& b) {
    return changedPixels(a, b, QVSampleScripts::kPulseX - 40.0f, QVSampleScripts::kPulseY - 40.0f, 80.0f, 80.0f);
}

// Frames of shots of the pulsing image after the first: together they span a
// few of the noise's lattice cells, and the noise stays flat across a cell only
// where its gradients are close to 0, so its value moves in some of them.
constexpr int kPulseFrames[] = {230, 245, 260, 275, 290, 305};

std::string pulseShot(int frame) { return "pulse" + std::to_string(frame) + ".png"; }

// A row of left clicks across the world below the HUD's buttons, one every five frames.
std::vector<std::string> clickRow(int frame, float designY) {
    std::vector<std::string> clicks;
    for (float x = 100.0f; x <= 1040.0f; x += 104.0f, frame += 5) clicks.push_back(click(frame, x, designY));
    return clicks;
}

}  // namespace

// The world's script: each left click casts a ray under the pointer and a hit
// is counted on the HUD, "Zoom" narrows the view (the magenta ball grows),
// and the image pulses and the point light changes colour between two frames.
TEST(SampleScriptsRun, ClicksCountHitsZoomNarrowsTheViewImageAndLightChange) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    // The HUD's digits are read back: they need the full 640 x 360 window.
    options.display = "1280x720";
    options.exitAfterFrames = 330;
    options.inputScript = {
        click(120, Layout::kCentreX - 145.0f, Layout::kPlayY),
        "200 screenshot first.png",
        "215 screenshot second.png",
    };
    for (int frame : kPulseFrames) options.inputScript.push_back(std::to_string(frame) + " screenshot " + pulseShot(frame));
    for (const std::string& line : clickRow(220, 200.0f)) options.inputScript.push_back(line);
    options.inputScript.push_back("280 screenshot counted.png");
    options.inputScript.push_back(click(285, QVSampleScripts::kZoomX, QVSampleScripts::kZoomY));
    options.inputScript.push_back("310 screenshot zoomed.png");
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int distance = run.find("JS Log: Ball distance: ");
    ASSERT_GE(distance, 0) << run.logText();
    const std::string logged = run.log[static_cast<std::size_t>(distance)].substr(23);
    const int hits = countLines(run, "JS Log: Ray hit: ");
    EXPECT_GT(hits, 0) << "a click under a body logs its entity's name\n" << run.logText();
    EXPECT_GE(run.find("JS Log: Ray hit: Ball"), 0) << run.logText();
    EXPECT_GE(run.find("JS Log: Zoom: field of view 36"), 0) << run.logText();
    EXPECT_LT(run.find("not implemented"), 0) << run.logText();

    const Screenshot first = player.screenshot("first.png"), second = player.screenshot("second.png");
    const Screenshot counted = player.screenshot("counted.png"), zoomed = player.screenshot("zoomed.png");
    ASSERT_FALSE(first.empty() || second.empty() || counted.empty() || zoomed.empty());
    EXPECT_EQ(tagDigits(first), logged.substr(0, logged.find_last_not_of(' ') + 1)) << "the ball's tag shows its distance";
    EXPECT_EQ(hitDigits(first), "0");
    EXPECT_EQ(hitDigits(counted), std::to_string(hits)) << "one for every hit";
    EXPECT_GT(changedPixels(first, second, kLightGlowLeft, kLightGlowBottom, 220.0f, 140.0f), 2000)
        << "the point light's hue moves on";
    int pulseChange = 0;
    for (int frame : kPulseFrames)
        pulseChange = std::max(pulseChange, pulseChanged(first, player.screenshot(pulseShot(frame))));
    EXPECT_GT(pulseChange, 100) << "the image's opacity follows the noise";
    EXPECT_GT(pixelsNear(zoomed, kMagenta, 40), pixelsNear(counted, kMagenta, 40) * 13 / 10)
        << "the narrower view shows the ball larger";
}

// A click that a HUD button takes goes no further: ZOOM narrows the view and
// BACK leaves the world, and the world's script casts no ray for either.
TEST(SampleScriptsRun, AClickOnAHudButtonCastsNoRayIntoTheWorld) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = 260;
    options.inputScript = {
        click(120, Layout::kCentreX - 145.0f, Layout::kPlayY),
        click(200, QVSampleScripts::kZoomX, QVSampleScripts::kZoomY),
        click(215, QVSample3DScene::kBackX, QVSample3DScene::kBackY),
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int hud = run.find("[QVServices] Screen On Enter: HUD");
    ASSERT_GE(hud, 0) << run.logText();
    EXPECT_GE(run.find("JS Log: Zoom: field of view", hud), 0) << "ZOOM took its click: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Menu", hud), 0) << "BACK took its click: " << run.logText();
    EXPECT_LT(run.find("JS Log: Ray hit"), 0) << run.logText();
}

namespace {

enum class LiftKey { Pressed, NotPressed };

// A run into the world that may press the lift key while the robot's own loop
// swings its arm sideways, with a shot of the robot soon after.
void runToTheRobot(PlayerRun& player, LiftKey key) {
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = 250;
    options.inputScript = {click(120, Layout::kCentreX - 145.0f, Layout::kPlayY)};
    if (key == LiftKey::Pressed) {
        options.inputScript.push_back("230 key down " + std::to_string(kLiftKeyCode));
        options.inputScript.push_back("232 key up " + std::to_string(kLiftKeyCode));
    }
    options.inputScript.push_back("245 screenshot robot.png");
    const PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_EQ(run.find("JS Log: Robot lifts its arm") >= 0, key == LiftKey::Pressed) << run.logText();
}

}  // namespace

// The arm moves on its own loop, so the lift A plays shows against a run
// without the key: the same frame, the same loop time, another pose.
TEST(SampleScriptsRun, APlaysTheRobotsLiftAtOnce) {
    PlayerRun lifting, swinging;
    runToTheRobot(lifting, LiftKey::Pressed);
    runToTheRobot(swinging, LiftKey::NotPressed);
    const Screenshot lifted = lifting.screenshot("robot.png"), swung = swinging.screenshot("robot.png");
    ASSERT_FALSE(lifted.empty() || swung.empty());
    EXPECT_EQ(pulseChanged(lifted, swung), 0) << "the runs keep step";
    EXPECT_GT(changedPixels(swung, lifted, kRobotLeft, kRobotBottom, 105.0f, 120.0f), swung.scaledCount(50)) << "the robot's pose";
}
