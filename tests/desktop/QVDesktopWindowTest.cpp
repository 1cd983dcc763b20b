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
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Window* window_ = nullptr;
};
}  // namespace

TEST_F(QVDesktopWindowTest, MonitorBoundsAreTheWholeDisplayOfTheWindow) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display), 0);
    SDL_Rect bounds = QVDesktopWindow::monitorBounds(window_);
    EXPECT_EQ(bounds.x, display.x);
    EXPECT_EQ(bounds.y, display.y);
    EXPECT_EQ(bounds.w, display.w);
    EXPECT_EQ(bounds.h, display.h);
    SDL_Rect first = QVDesktopWindow::monitorBounds(nullptr);
    EXPECT_GT(first.w, 0);
    EXPECT_GT(first.h, 0);
}

TEST_F(QVDesktopWindowTest, SetsTheIconFromAnIcoFile) {
    TempDirectory dir({.enter = true});
    ASSERT_TRUE(IcoWriter::write("icon.ico", {IcoWriter::solid(32, 32, 200, 30, 30, 255, IcoWriter::Encoding::Png)}));
    EXPECT_TRUE(QVDesktopWindow::setIconFromFile(window_, "icon.ico"));
}

TEST_F(QVDesktopWindowTest, AMissingIconChangesNothingAndSaysNothing) {
    TempDirectory dir({.enter = true});
    LogCapture log;
    EXPECT_FALSE(QVDesktopWindow::setIconFromFile(window_, "icon.ico"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(QVDesktopWindowTest, ADamagedIconIsLogged) {
    TempDirectory dir({.enter = true});
    std::ofstream("icon.ico", std::ios::binary) << "not an icon";
    LogCapture log;
    EXPECT_FALSE(QVDesktopWindow::setIconFromFile(window_, "icon.ico"));
    EXPECT_FALSE(log.lines().empty());
}

TEST(QVSteamClient, InitialisationAnswersFalse) { EXPECT_FALSE(SteamAPI_Init()); }
