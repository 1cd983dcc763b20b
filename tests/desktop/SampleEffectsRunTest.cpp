#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "QVSampleEffects.h"
#include "QVSampleGame.h"
#include "support/DesignPixels.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"

namespace {

using Grotto = QVSampleEffects::Layout;
using Rgb = std::array<int, 3>;

std::string at(int frame, const std::string& what) { return std::to_string(frame) + " " + what; }

std::string mouseAt(int frame, const char* action, float x, float y) {
    return at(frame, std::string("mouse ") + action + " 0 " + std::to_string(static_cast<int>(x)) + " " +
                         std::to_string(static_cast<int>(y)));
}

std::string keyAt(int frame, const char* upOrDown, int code) {
    return at(frame, std::string("key ") + upOrDown + " " + std::to_string(code));
}

std::string shotAt(int frame, const std::string& name) { return at(frame, "screenshot " + name); }

// A 1280 x 720 run that clicks the menu's "GROTTO" button and then follows the steps.
PlayerRun::Result grottoRun(PlayerRun& player, unsigned frames, std::vector<std::string> steps) {
    writeSampleGame(player.gameFolder());
    steps.insert(steps.begin(), {mouseAt(120, "down", Grotto::kMenuButtonX, Grotto::kMenuButtonY),
                                 mouseAt(121, "up", Grotto::kMenuButtonX, Grotto::kMenuButtonY)});
    PlayerRun::Options options;
    options.display = "640x360";
    options.exitAfterFrames = frames;
    options.inputScript = std::move(steps);
    PlayerRun::Result run = player.run(options);
    EXPECT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    return run;
}

Rgb rgb(const unsigned char (&colour)[3]) { return {colour[0], colour[1], colour[2]}; }

// The pixels of a design rectangle that pass the test, with their mean place in design points.
struct Found {
    int count = 0;
    float x = 0.0f;
    float y = 0.0f;
};

Found pixelsIn(const Screenshot& shot, float left, float bottom, float right, float top,
               const std::function<bool(const Rgb&)>& test) {
    const DesignPixels to{shot};
    Found found;
    for (int py = to.y(top); py <= to.y(bottom); ++py)
        for (int px = to.x(left); px <= to.x(right); ++px) {
            if (!test(shot.pixel(px, py))) continue;
            ++found.count;
            found.x += static_cast<float>(px) / to.scale();
            found.y += 320.0f - (static_cast<float>(py) - shot.height() / 2.0f) / to.scale();
        }
    if (found.count > 0) found.x /= static_cast<float>(found.count), found.y /= static_cast<float>(found.count);
    return found;
}

std::function<bool(const Rgb&)> near(Rgb colour, int tolerance = 16) {
    return [colour, tolerance](const Rgb& p) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - colour[c]) > tolerance) return false;
        return true;
    };
}

int brightness(const Screenshot& shot, float x, float y) {
    const DesignPixels to{shot};
    const Rgb p = shot.pixel(to.x(x), to.y(y));
    return p[0] + p[1] + p[2];
}

// Frames of shots of the flag after the still one: its wave's phase crosses a
// few of the noise's lattice cells meanwhile, and the noise stays flat across a
// cell only where its gradients are close to 0, so the tip moves in some of them.
constexpr int kFlagFrames[] = {262, 274, 286, 298};

std::string flagShot(int frame) { return "flag" + std::to_string(frame) + ".png"; }

// The world's controller key for right, and Escape.
constexpr int kRight = 22;
constexpr int kEscape = 6;
const Rgb kStandBlue{70, 160, 230};
const Rgb kMoveBlue{90, 200, 250};

}  // namespace

// Standing in the Grotto: the fire's particles rise over the floor, the flag
// waves between two frames, the light falls round its ledge but not into the
// ledge's shadow, and the mirror shows the crystal above it, tinted. Escape
// then pauses the Grotto, as it does the other worlds, and Escape again resumes it.
TEST(SampleEffectsRun, TheGrottoShowsFireAWavingFlagALitLedgeWithItsShadowAndAReflectionAndEscapePausesIt) {
    PlayerRun player;
    std::vector<std::string> steps{shotAt(250, "still.png")};
    for (int frame : kFlagFrames) steps.push_back(shotAt(frame, flagShot(frame)));
    for (int frame : {300, 320}) {
        steps.push_back(keyAt(frame, "down", kEscape));
        steps.push_back(keyAt(frame + 2, "up", kEscape));
    }
    const PlayerRun::Result run = grottoRun(player, 340, steps);
    const int grotto = run.find("[QVServices] Screen On Enter: Grotto HUD");
    ASSERT_GE(grotto, 0) << run.logText();
    const int paused = run.find("[QVServices] Screen On Enter: Grotto Pause", grotto);
    ASSERT_GE(paused, 0) << "Escape pauses: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Grotto HUD", paused), 0) << "and resumes: " << run.logText();
    const Screenshot still = player.screenshot("still.png");
    ASSERT_FALSE(still.empty());

    const Found flames = pixelsIn(still, Grotto::kFireX - 40.0f, Grotto::kFloorTop + 5.0f, Grotto::kFireX + 40.0f,
                                  Grotto::kFloorTop + 140.0f, [](const Rgb& p) { return p[0] > 120 && p[0] > p[2] + 60; });
    EXPECT_GE(flames.count, 30) << "flames over the floor";

    const float flagRight = Grotto::kFlagX + Grotto::kFlagLength;
    const auto flagRed = near(rgb(QVSampleEffects::Colours::kFlag), 30);
    const Found flag = pixelsIn(still, Grotto::kFlagX, Grotto::kFlagY - 80.0f, flagRight, Grotto::kFlagY + 80.0f, flagRed);
    EXPECT_GE(flag.count, 200) << "the cloth";
    const auto tip = [&](const Screenshot& shot) {
        return pixelsIn(shot, flagRight - 40.0f, Grotto::kFlagY - 80.0f, flagRight, Grotto::kFlagY + 80.0f, flagRed);
    };
    const Found tipBefore = tip(still);
    ASSERT_GT(tipBefore.count, 0);
    float tipMoved = 0.0f;
    for (int frame : kFlagFrames) {
        const Found tipAfter = tip(player.screenshot(flagShot(frame)));
        ASSERT_GT(tipAfter.count, 0) << frame;
        tipMoved = std::max(tipMoved, std::fabs(tipAfter.y - tipBefore.y));
    }
    EXPECT_GT(tipMoved, 1.0f) << "the tip moved: the flag waves";

    // Three points as far from the light: beside it, down to the left past the
    // ledge's end, and straight down behind the ledge.
    const float d = 150.0f;
    const int beside = brightness(still, Grotto::kLightX - d, Grotto::kLightY);
    const int downLeft = brightness(still, Grotto::kLightX - d * 0.7071f, Grotto::kLightY - d * 0.7071f);
    const int behind = brightness(still, Grotto::kLightX, Grotto::kLightY - d);
    EXPECT_GT(beside, 150) << "lit";
    EXPECT_GT(downLeft, 150) << "lit past the ledge's end";
    EXPECT_LT(behind, 40) << "in the ledge's shadow";

    const Rgb crystal = rgb(QVSampleEffects::Colours::kCrystal);
    const Rgb tint = rgb(QVSampleEffects::Colours::kMirrorTint);
    Rgb tinted;
    for (int c = 0; c < 3; ++c) tinted[c] = crystal[c] * tint[c] / 255;
    const DesignPixels to{still};
    EXPECT_TRUE(to.shows(Grotto::kMirrorX, Grotto::kCrystalY, crystal)) << "the crystal itself";
    // Mirrored about the mirror's top edge.
    const float mirrorTop = Grotto::kMirrorY + Grotto::kMirrorScaleY * 50.0f;
    const Found reflection = pixelsIn(still, Grotto::kMirrorX - 60.0f, Grotto::kMirrorY - 40.0f,
                                      Grotto::kMirrorX + 60.0f, mirrorTop, near(tinted, 30));
    ASSERT_GE(reflection.count, still.scaledCount(500)) << "the crystal's reflection";
    EXPECT_NEAR(reflection.y, 2.0f * mirrorTop - Grotto::kCrystalY, 6.0f);
    EXPECT_NEAR(reflection.x, Grotto::kMirrorX, 6.0f);
}

// The runner walks right with its trail behind it, passes the gatekeeper,
// walks into the teleport and leaves its exit further right, and walks on
// into the screen jump, which leads to the Meadow.
TEST(SampleEffectsRun, TheRunnerTrailsPassesTheGatekeeperTeleportsAndJumpsOnToTheMeadow) {
    PlayerRun player;
    const PlayerRun::Result run = grottoRun(player, 520, {
        shotAt(240, "standing.png"),
        keyAt(250, "down", kRight),
        shotAt(300, "moving.png"),
        shotAt(416, "entering.png"),
        shotAt(426, "teleported.png"),
        keyAt(510, "up", kRight),
    });
    const int grotto = run.find("[QVServices] Screen On Enter: Grotto HUD");
    ASSERT_GE(grotto, 0) << run.logText();
    const int gate = run.find("gatekeeper begin contact", grotto);
    EXPECT_GE(gate, 0) << run.logText();
    const int first = run.find("character created", grotto);
    EXPECT_GE(run.find("character created", first + 1), 0) << "made again at the exit: " << run.logText();
    EXPECT_GE(run.find("[QVServices] Screen On Enter: Meadow HUD", grotto), 0) << run.logText();

    const Found standing = pixelsIn(player.screenshot("standing.png"), 0, 0, 1136, 640, near(kStandBlue, 12));
    ASSERT_GT(standing.count, 0);
    EXPECT_NEAR(standing.x, Grotto::kStartX, 10.0f);
    const Screenshot movingShot = player.screenshot("moving.png");
    const Found moving = pixelsIn(movingShot, 0, 0, 1136, 640, near(kMoveBlue, 12));
    ASSERT_GT(moving.count, 0);
    EXPECT_GT(moving.x, standing.x + 20.0f);
    const Found trail = pixelsIn(movingShot, 0, Grotto::kFloorTop, moving.x - 30.0f, Grotto::kRunY + 20.0f,
                                 near(rgb(QVSampleEffects::Colours::kTrail), 30));
    EXPECT_GE(trail.count, 30) << "the trail behind the runner, along the floor";

    const Found entering = pixelsIn(player.screenshot("entering.png"), 0, 0, 1136, 640, near(kMoveBlue, 12));
    ASSERT_GT(entering.count, 0);
    EXPECT_LT(entering.x, Grotto::kEntryX);
    const Found teleported = pixelsIn(player.screenshot("teleported.png"), 0, 0, 1136, 640, near(kMoveBlue, 12));
    ASSERT_GT(teleported.count, 0) << "the runner made again";
    EXPECT_NEAR(teleported.x, Grotto::kExitX + 15.0f, 40.0f) << "at the exit, moving on";
    EXPECT_GT(teleported.y, Grotto::kRunY + 60.0f) << "dropping from the exit";
}
