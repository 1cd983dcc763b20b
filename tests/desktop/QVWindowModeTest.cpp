/*
 * Checks how QVWindowMode sizes and flags the test window. Windowed mode takes half of the
 * monitor's bounds, with width and height swapped for portrait orientation, and fullscreen takes
 * all of it, while the view keeps its FIXED_WIDTH policy. The fixture skips when no window opens,
 * cleans the shared model controller around each test, records the monitor bounds and forces
 * windowed mode. Each test also forces windowed mode again before it ends.
 */
#include <gtest/gtest.h>

#include "desktop/QVDesktopWindow.h"
#include "desktop/QVWindowMode.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"

using Settings = QVModelGeneralSettings;

namespace {

class WindowMode : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no window";
        QVModelController::shared()->clean();
        monitor = QVDesktopWindow::monitorBounds(window.view()->getWindow());
        // Forced, so the windowed size is applied even when the mode is already windowed; the last
        // test shows that an unforced request for the current mode changes nothing.
        QVWindowMode::applyFullscreen(false, true);
    }
    void TearDown() override { QVModelController::shared()->clean(); }

    static void setOrientation(Settings::Orientation orientation) {
        Settings::shared()->attributeAs<Settings::QVAttributeOrientation>("Orientation")->setValue(orientation, true);
    }
    engine::GLView* view() const { return window.view(); }

    RenderTestWindow window{1136, 640, 1136, 640, engine::ResolutionPolicy::FIXED_WIDTH};
    SDL_Rect monitor{};
};

}  // namespace

TEST_F(WindowMode, AWindowIsHalfTheMonitorAndFullScreenAllOfIt) {
    struct Case {
        bool fullscreen;
        Settings::Orientation orientation;
        bool swapped;
        float scale;
        engine::Size design;
    };
    const Case cases[] = {
        {false, Settings::Landscape, false, 0.5f, {1136, 640}},
        {false, Settings::Portrait, true, 0.5f, {640, 1136}},
        {true, Settings::Landscape, false, 1.0f, {1136, 640}},
    };
    for (const Case& c : cases) {
        setOrientation(c.orientation);
        QVWindowMode::applyFullscreen(c.fullscreen, true);
        // Scaled sizes are truncated to whole pixels: a 1365-pixel-wide monitor at 0.5 expects
        // 682, not 682.5.
        const float width = static_cast<float>(static_cast<int>(monitor.w * c.scale));
        const float height = static_cast<float>(static_cast<int>(monitor.h * c.scale));
        const engine::Size frame = view()->getFrameSize();
        // In portrait the frame's width is the halved monitor height, and its height the halved
        // width.
        EXPECT_EQ(frame.width, c.swapped ? height : width) << c.fullscreen << " " << c.orientation;
        EXPECT_EQ(frame.height, c.swapped ? width : height) << c.fullscreen << " " << c.orientation;
        EXPECT_EQ(view()->isFullscreen(), c.fullscreen);
        EXPECT_EQ(QVWindowMode::isFullscreen(), c.fullscreen);
        EXPECT_EQ(view()->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH) << "the policy stays";
        EXPECT_EQ(view()->getDesignResolutionSize().width, c.design.width);
    }
    QVWindowMode::applyFullscreen(false, true);
}

TEST_F(WindowMode, OnlyTheTextTrueAsksForFullScreen) {
    struct Case {
        const char* key;
        const char* value;
        bool fullscreen;
    };
    // Only the exact lowercase "true" under QV_Fullscreen asks for fullscreen. Any other value
    // turns it off, and QV_Other leaves the mode from the case before it, which is fullscreen.
    const Case cases[] = {
        {"QV_Fullscreen", "true", true}, {"QV_Fullscreen", "TRUE", false}, {"QV_Fullscreen", "true", true},
        {"QV_Fullscreen", "1", false},   {"QV_Fullscreen", "", false},     {"QV_Fullscreen", "true", true},
        {"QV_Other", "false", true},
    };
    for (const Case& c : cases) {
        QVWindowMode::fullscreenListener(c.key, c.value);
        EXPECT_EQ(QVWindowMode::isFullscreen(), c.fullscreen) << c.key << "=" << c.value;
    }
    QVWindowMode::applyFullscreen(false, true);
}

TEST_F(WindowMode, AskingForTheModeAlreadyAppliedChangesNothingUnlessForced) {
    QVWindowMode::applyFullscreen(false, true);
    view()->setFrameSize(300, 200);
    // Windowed is already applied, so the unforced listener keeps the hand-set 300x200 frame; the
    // forced call then puts back the computed size.
    QVWindowMode::fullscreenListener("QV_Fullscreen", "false");
    EXPECT_EQ(view()->getFrameSize(), engine::Size(300, 200));
    QVWindowMode::applyFullscreen(false, true);
    EXPECT_NE(view()->getFrameSize(), engine::Size(300, 200));
}
