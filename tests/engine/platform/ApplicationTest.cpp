/*
 * Runs engine::Application's main loop against a real SDL window. TestApplication sets up the
 * Director on launch with a 320 by 240 view, a clear colour and an empty scene, and schedules a
 * per-frame callback that counts frames and calls an optional hook. Each test ends the run in one
 * way: the QV_EXIT_AFTER_FRAMES limit, a pushed SDL_QUIT, or Director::end. It then checks run()'s
 * return code, the frame count, the lifecycle journal or the QV_SCREENSHOT image. The fixture
 * destroys the Director singleton around each test, so every run builds a fresh one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using engine::Director;

namespace {

// Opens a small window with a coloured background and runs a plain scene;
// `onFrame` runs once per frame from the scheduler.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        // Returning false here makes run() return 1, as the failed-launch test expects.
        if (!launches) return false;
        Director* director = Director::getInstance();
        engine::GLView* view = engine::GLView::createWithRect("Headless", engine::Rect(0, 0, 320, 240));
        if (!view) return false;
        director->setOpenGLView(view);
        // On the 0 to 255 scale these components are 51, 102 and 153, the values the screenshot
        // tests look for.
        director->setClearColor(engine::Color4F(0.2f, 0.4f, 0.6f, 1.0f));
        director->runWithScene(engine::Scene::create());
        director->getScheduler()->schedulePerFrame(
            [this](float) {
                // The count goes up before the hook runs, so the hook sees the number of the frame
                // it is running in.
                ++frames;
                if (onFrame) onFrame();
            },
            this, 0, false);
        return true;
    }
    void applicationDidEnterBackground() override {
        journal.push_back("background");
        // Stopping animation on background is what the minimise test checks through isAnimating.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        journal.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    bool launches = true;
    int frames = 0;
    std::function<void()> onFrame;
    std::vector<std::string> journal;
};

class ApplicationTest : public ::testing::Test {
protected:
    // Any Director left over from another test is destroyed, so the launch starts a new one.
    void SetUp() override { Director::destroyInstance(); }
    void TearDown() override {
        // The variables are cleared so that later tests neither stop after a frame limit nor write
        // screenshots. The pool is cleared to release objects autoreleased during the run.
        unsetenv("QV_EXIT_AFTER_FRAMES");
        unsetenv("QV_SCREENSHOT");
        Director::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    static void pushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        // The event carries the Director's window id, so it needs a view set on the Director.
        event.window.windowID = SDL_GetWindowID(Director::getInstance()->getOpenGLView()->getWindow());
        SDL_PushEvent(&event);
    }
};

// Reads one pixel of any byte width. The row is found through pitch, which can be wider than width
// times bytes per pixel, and SDL_GetRGBA decodes the copied bytes using the surface's own format.
// x and y must lie inside the surface.
SDL_Color pixelAt(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_Color color;
    SDL_GetRGBA(pixel, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace

TEST_F(ApplicationTest, HeadlessRunStopsAfterTheFrameLimitAndWritesTheLastFrame) {
    // The folder name includes the process id, so concurrent test processes do not write into the
    // same folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qv-app-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "last.png").string();
    setenv("QV_EXIT_AFTER_FRAMES", "3", 1);
    setenv("QV_SCREENSHOT", shot.c_str(), 1);

    TestApplication application;
    EXPECT_EQ(application.run(), 0);
    // The limit of 3 must stop the loop after exactly three frames, both by the application's
    // count and by the Director's.
    EXPECT_EQ(application.frames, 3);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);

    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 240);
    // Corners, centre and a point near the edge must all show the clear colour, within 2 levels
    // for rounding.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {319, 239}, {160, 120}, {5, 230}}) {
        SDL_Color c = pixelAt(image, x, y);
        EXPECT_NEAR(c.r, 51, 2) << x << "," << y;
        EXPECT_NEAR(c.g, 102, 2) << x << "," << y;
        EXPECT_NEAR(c.b, 153, 2) << x << "," << y;
    }
    SDL_FreeSurface(image);
    std::filesystem::remove_all(dir);
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheRunAndTheRunningScene) {
    TestApplication application;
    engine::Scene* scene = nullptr;
    application.onFrame = [&] {
        scene = Director::getInstance()->getRunningScene();
        // On frame 1 the hook only records the scene. The quit pushed on frame 2 ends the run with
        // the count at 2, and afterwards the Director has no running scene.
        if (application.frames < 2) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.frames, 2);
    EXPECT_NE(scene, nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(ApplicationTest, ScreenshotIsStillWrittenWhenTheWindowClosesFirst) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qv-app-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "closed.png").string();
    setenv("QV_SCREENSHOT", shot.c_str(), 1);
    TestApplication application;
    // The quit is pushed on the first frame, yet the screenshot must still exist and show the
    // clear colour's blue.
    application.onFrame = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    EXPECT_EQ(application.run(), 0);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_NEAR(pixelAt(image, 10, 10).b, 153, 2);
    SDL_FreeSurface(image);
    std::filesystem::remove_all(dir);
}

TEST_F(ApplicationTest, MinimiseAndRestoreReachTheApplication) {
    TestApplication application;
    bool animatingWhileMinimised = true;
    application.onFrame = [&] {
        // On frame 1 the hook installs an event callback and then minimises. When the callback
        // sees the minimise event, it records whether the Director is still animating and pushes a
        // restore. Frame 3 ends the run through Director::end.
        if (application.frames == 1) {
            // Restore as soon as the minimise has been handled.
            Director::getInstance()->getOpenGLView()->setEventCallback([&](const SDL_Event& event) {
                if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_MINIMIZED) return;
                animatingWhileMinimised = Director::getInstance()->isAnimating();
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            });
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        }
        if (application.frames == 3) Director::getInstance()->end();
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_FALSE(animatingWhileMinimised);
    EXPECT_EQ(application.journal, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(application.frames, 3);
}

TEST_F(ApplicationTest, FailedLaunchEndsTheRunWithAnError) {
    TestApplication application;
    application.launches = false;
    // A launch that returns false makes run() return 1, and Application::getInstance still points
    // to this application.
    EXPECT_EQ(application.run(), 1);
    EXPECT_EQ(engine::Application::getInstance(), &application);
}
