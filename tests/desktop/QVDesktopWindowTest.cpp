/*
 * Tests the desktop window helpers against a real SDL video subsystem. Each fixture test gets a
 * hidden 64 x 48 window, and TearDown releases it and shuts SDL down. The icon tests work inside a
 * temporary folder they enter, so the relative name "icon.ico" resolves there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "IcoWriter.h"
#include "desktop/QVDesktopWindow.h"
#include "desktop/QVSteamClient.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {
// A hidden window on the (virtual) display.
class QVDesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    // The window is destroyed before SDL_Quit. The null check covers a SetUp whose window
    // assertion failed.
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Window* window_ = nullptr;
};
}  // namespace

TEST_F(QVDesktopWindowTest, MonitorBoundsAreTheWholeDisplayOfTheWindow) {
    // The suite runs on an Xvfb screen of this size (scripts/test.sh, CI).
    const SDL_Rect xvfbScreen{0, 0, 1920, 1080};
    // With a null window, monitorBounds is expected to fall back to the first display, which on
    // this screen has the same bounds.
    for (SDL_Window* window : {window_, static_cast<SDL_Window*>(nullptr)}) {
        SCOPED_TRACE(window ? "the window's display" : "no window: the first display");
        SDL_Rect bounds = QVDesktopWindow::monitorBounds(window);
        EXPECT_EQ(bounds.x, xvfbScreen.x);
        EXPECT_EQ(bounds.y, xvfbScreen.y);
        EXPECT_EQ(bounds.w, xvfbScreen.w);
        EXPECT_EQ(bounds.h, xvfbScreen.h);
    }
}

TEST_F(QVDesktopWindowTest, SetsTheIconFromAnIcoFile) {
    TempDirectory dir({.enter = true});
    ASSERT_TRUE(IcoWriter::write("icon.ico", {IcoWriter::solid(32, 32, 200, 30, 30, 255, IcoWriter::Encoding::Png)}));
    EXPECT_TRUE(QVDesktopWindow::setIconFromFile(window_, "icon.ico"));
}

// A file that does not exist returns false and logs nothing.
TEST_F(QVDesktopWindowTest, AMissingIconChangesNothingAndSaysNothing) {
    TempDirectory dir({.enter = true});
    LogCapture log;
    EXPECT_FALSE(QVDesktopWindow::setIconFromFile(window_, "icon.ico"));
    EXPECT_TRUE(log.lines().empty());
}

// A file that exists but cannot be decoded returns false and does log a line.
TEST_F(QVDesktopWindowTest, ADamagedIconIsLogged) {
    TempDirectory dir({.enter = true});
    std::ofstream("icon.ico", std::ios::binary) << "not an icon";
    LogCapture log;
    EXPECT_FALSE(QVDesktopWindow::setIconFromFile(window_, "icon.ico"));
    EXPECT_FALSE(log.lines().empty());
}

TEST(QVSteamClient, InitialisationAnswersFalse) { EXPECT_FALSE(SteamAPI_Init()); }
