#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "QVSampleGame.h"
#include "QVSampleScripts.h"
#include "support/DesignPixels.h"
#include "support/PlayerRun.h"

namespace {

using Layout = QVSampleGame::Layout;

std::string click(int frame, float x, float y) {
    const std::string at = " 0 " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    return std::to_string(frame) + " mouse down" + at + "\n" + std::to_string(frame + 1) + " mouse up" + at;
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

// A row of left clicks across the world below the HUD's buttons, one every five frames.
std::vector<std::string> clickRow(int frame, float designY) {
    std::vector<std::string> clicks;
    for (float x = 100.0f; x <= 1040.0f; x += 104.0f, frame += 5) clicks.push_back(click(frame, x, designY));
    return clicks;
}

}  // namespace

// The world's script: each left click casts a ray under the pointer, "Zoom"
// narrows the view (the magenta ball grows) and the image pulses between two
// frames.
TEST(SampleScriptsRun, ClicksCastRaysZoomNarrowsTheViewAndTheImagePulses) {
    PlayerRun player;
    QVSampleGame::write(player.gameFolder());
    PlayerRun::Options options;
    options.display = "1280x720";
    options.exitAfterFrames = 330;
    options.inputScript = {
        click(120, Layout::kCentreX - 145.0f, Layout::kPlayY),
        "200 screenshot first.png",
        "215 screenshot second.png",
    };
    for (const std::string& line : clickRow(220, 200.0f)) options.inputScript.push_back(line);
    options.inputScript.push_back("280 screenshot counted.png");
    options.inputScript.push_back(click(285, QVSampleScripts::kZoomX, QVSampleScripts::kZoomY));
    options.inputScript.push_back("310 screenshot zoomed.png");
    PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    EXPECT_GE(run.find("JS Log: Ray hit"), 0) << "each left click casts a ray\n" << run.logText();
    EXPECT_GE(run.find("JS Log: Zoom: field of view 36"), 0) << run.logText();
    EXPECT_LT(run.find("not implemented"), 0) << run.logText();

    const Screenshot first = player.screenshot("first.png"), second = player.screenshot("second.png");
    const Screenshot counted = player.screenshot("counted.png"), zoomed = player.screenshot("zoomed.png");
    ASSERT_FALSE(first.empty() || second.empty() || counted.empty() || zoomed.empty());
    EXPECT_GT(changedPixels(first, second, QVSampleScripts::kPulseX - 40.0f, QVSampleScripts::kPulseY - 40.0f, 80.0f,
                            80.0f),
              100)
        << "the image's opacity follows the noise";
    EXPECT_GT(pixelsNear(zoomed, kMagenta, 40), pixelsNear(counted, kMagenta, 40) * 13 / 10)
        << "the narrower view shows the ball larger";
}
