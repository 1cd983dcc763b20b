#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QVSampleGame.h"
#include "QVSamplePhysics.h"
#include "support/PlayerRun.h"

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

// The sample's colours, lit or in shade: a magenta ball, a cyan platform, orange crates.
bool isMagenta(const std::array<int, 3>& c) { return c[0] > 90 && c[2] > 80 && c[1] * 2 < c[0] && c[1] * 2 < c[2]; }
bool isCyan(const std::array<int, 3>& c) { return c[1] > 110 && c[2] > 110 && c[0] * 2 < c[1] && c[1] > c[2] - 30; }
bool isOrange(const std::array<int, 3>& c) { return c[0] > 120 && c[1] * 10 > c[0] * 4 && c[1] * 10 < c[0] * 7 && c[2] * 4 < c[0]; }

std::string keyHeld(int from, int to, int engineCode) {
    const std::string code = " " + std::to_string(engineCode);
    return std::to_string(from) + " key down" + code + "\n" + std::to_string(to) + " key up" + code;
}

constexpr int kRightArrow = 27;

}  // namespace

// The world's bodies move: the crates have dropped onto the ground and lie
// still, the right arrow pushes the ball to the right, the platform bobs, and
// the seeker reports each beacon it follows.
TEST(SamplePhysicsRun, CratesLandTheArrowPushesTheBallAndThePlatformBobs) {
    PlayerRun player;
    QVSampleGame::write(player.gameFolder());
    PlayerRun::Options options;
    options.display = "1280x720";
    options.exitAfterFrames = 420;
    const std::string playButton = " 0 " + std::to_string(static_cast<int>(Layout::kCentreX - 145.0f)) + " " +
                                   std::to_string(static_cast<int>(Layout::kPlayY));
    options.inputScript = {
        "120 mouse down" + playButton,
        "121 mouse up" + playButton,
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
    EXPECT_GT(std::abs(liftAfter.y - liftBefore.y), 15.0) << "the platform is at another height";
    EXPECT_GT(cratesBefore.y, before.height() * 0.5) << "the crates lie low in the picture";
    EXPECT_NEAR(cratesAfter.y, cratesBefore.y, 3.0) << "and stay there";
}
