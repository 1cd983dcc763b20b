#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "QVSampleGame.h"
#include "QVSampleLightsAndPhysics.h"
#include "QVSamplePhysics.h"
#include "QVSampleRoad.h"
#include "support/DesignPixels.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Layout = QVSampleGame::Layout;

// Where the pixels of a colour lie: their count and mean position.
struct Spot {
    int count = 0;
    double x = 0.0;
    double y = 0.0;
};

Spot spotOf(const Screenshot& shot, const std::function<bool(const std::array<int, 3>&)>& matches) {
    Spot spot;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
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

// The sample's colours, lit or in shade: a magenta ball, a cyan platform, orange crates, the gate's lime arm.
bool isMagenta(const std::array<int, 3>& c) { return c[0] > 90 && c[2] > 80 && c[1] * 2 < c[0] && c[1] * 2 < c[2]; }
bool isCyan(const std::array<int, 3>& c) { return c[1] > 110 && c[2] > 110 && c[0] * 2 < c[1] && c[1] > c[2] - 30; }
bool isOrange(const std::array<int, 3>& c) { return c[0] > 120 && c[1] * 10 > c[0] * 4 && c[1] * 10 < c[0] * 7 && c[2] * 4 < c[0]; }
bool isLime(const std::array<int, 3>& c) { return c[1] > 80 && c[0] * 10 < c[1] * 8 && c[2] * 4 < c[1]; }
bool isHeroBlue(const std::array<int, 3>& c) { return c[2] > 60 && c[2] > c[1] * 2 && c[2] > c[0] * 2; }

std::string keyHeld(int from, int to, int engineCode) {
    const std::string code = " " + std::to_string(engineCode);
    return std::to_string(from) + " key down" + code + "\n" + std::to_string(to) + " key up" + code;
}

constexpr int kRightArrow = 27;
constexpr int kWalkKey = 124 + (QVSampleLightsAndPhysics::kWalkKey - 'A');

std::string playClick() {
    const std::string at = " 0 " + std::to_string(static_cast<int>(Layout::kCentreX - 145.0f)) + " " +
                           std::to_string(static_cast<int>(Layout::kPlayY));
    return "120 mouse down" + at + "\n121 mouse up" + at;
}

constexpr int kFirstLook = 240;
constexpr int kLooks = 7;
constexpr int kLookEvery = 15;
constexpr int kWalkFrame = 340;
// Where the hero stands on the road once the camera has followed it, in design points.
constexpr float kHeroX = 568.0f;
constexpr float kHeroY = 327.0f;

std::string look(int index) { return "swing-" + std::to_string(index) + ".png"; }

}  // namespace

// The world's bodies move: the crates have dropped onto the ground and lie
// still, the right arrow pushes the ball to the right, the platform bobs, and
// the seeker reports each beacon it follows.
TEST(SamplePhysicsRun, CratesLandTheArrowPushesTheBallAndThePlatformBobs) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = 420;
    options.inputScript = {
        playClick(),
        "300 screenshot before.png",
        keyHeld(305, 395, kRightArrow),
        "400 screenshot after.png",
    };
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_GE(run.find(std::string("Attrction object recived: start following: ") + QVSamplePhysics::kBeaconAsset), 0)
        << run.logText();

    Screenshot before = player.screenshot("before.png");
    Screenshot after = player.screenshot("after.png");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    const Spot ballBefore = spotOf(before, isMagenta), ballAfter = spotOf(after, isMagenta);
    const Spot liftBefore = spotOf(before, isCyan), liftAfter = spotOf(after, isCyan);
    const Spot cratesBefore = spotOf(before, isOrange), cratesAfter = spotOf(after, isOrange);
    ASSERT_GT(ballBefore.count, 50);
    ASSERT_GT(liftBefore.count, 50);
    ASSERT_GT(cratesBefore.count, 50);
    EXPECT_GT(ballAfter.x - ballBefore.x, 20.0) << "the ball went right";
    EXPECT_GT(std::abs(liftAfter.y - liftBefore.y), before.scaledLength(15.0)) << "the platform is at another height";
    EXPECT_GT(cratesBefore.y, before.height() * 0.5) << "the crates lie low in the picture";
    EXPECT_NEAR(cratesAfter.y, cratesBefore.y, 3.0) << "and stay there";
}

// One run down the road. The gate's arm, held out level at the start, swings
// to and fro about its hinge: seen every 15 frames for longer than one swing,
// its picture travels sideways. Then a tap of the walk key sends the hero down
// the road, where its body takes the gem; the path follows the hero and the
// camera the path, so the crates and the platform by the start are left behind
// and the road lies below. A click that hits the hero hits what is drawn.
TEST(SamplePhysicsRun, TheGateArmSwingsAndTheCameraFollowsThePathDownTheRoad) {
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = kWalkFrame + QVSampleLightsAndPhysics::kWalkFrames * 2 + 90;
    options.inputScript = {playClick()};
    for (int i = 0; i < kLooks; ++i)
        options.inputScript.push_back(std::to_string(kFirstLook + i * kLookEvery) + " screenshot " + look(i));
    options.inputScript.push_back(std::to_string(kWalkFrame) + " screenshot start.png");
    options.inputScript.push_back(keyHeld(kWalkFrame, kWalkFrame + 2, kWalkKey));
    options.inputScript.push_back(std::to_string(options.exitAfterFrames - 5) + " screenshot walked.png");
    options.inputScript.push_back(scriptedClick(static_cast<int>(options.exitAfterFrames) - 3, kHeroX, kHeroY));
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_GE(run.find("JS Log: Gem taken by Hero"), 0) << run.logText();

    double left = 1e9, right = -1e9;
    int seen = 0;
    for (int i = 0; i < kLooks; ++i) {
        const Screenshot shot = player.screenshot(look(i));
        ASSERT_FALSE(shot.empty()) << look(i);
        const Spot arm = spotOf(shot, isLime);
        if (arm.count < 20) continue;
        ++seen;
        left = std::min(left, arm.x / shot.width());
        right = std::max(right, arm.x / shot.width());
    }
    ASSERT_GE(seen, 3) << "the arm shows in most looks";
    EXPECT_GT(right - left, 0.03) << "the arm swings over a thirtieth of the picture's width and more";

    Screenshot start = player.screenshot("start.png");
    Screenshot walked = player.screenshot("walked.png");
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(walked.empty());
    EXPECT_GT(spotOf(start, isOrange).count, 50);
    EXPECT_GT(spotOf(start, isCyan).count, 50);
    EXPECT_LT(spotOf(walked, isOrange).count, 5) << "the crates are behind the camera";
    EXPECT_LT(spotOf(walked, isCyan).count, 5) << "and so is the platform";
    const std::array<int, 3> asphalt{70, 70, 80};  // the road texture's middle
    const int x = walked.width() / 2 - 5, y = walked.height() - 15;
    EXPECT_TRUE(walked.regionIs(x, y, 10, 10, asphalt)) << "the road lies under the camera";
    EXPECT_FALSE(start.regionIs(x, y, 10, 10, asphalt)) << "where the ground lay at the start";

    const int hit = run.find("JS Log: Ray hit: Hero");
    ASSERT_GE(hit, 0) << run.logText();
    const DesignPixels to{walked};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_TRUE(isHeroBlue(walked.pixel(to.x(kHeroX) + dx, to.y(kHeroY) + dy)))
                << "the click hit the hero where it is seen, not the empty road";
}
