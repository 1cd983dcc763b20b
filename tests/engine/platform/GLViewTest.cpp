/*
 * Opens real SDL/OpenGL windows through GLView::createWithRect. It checks window size and title,
 * the context's buffer sizes and profile, switching between fullscreen and windowed,
 * resolution-policy scaling, window-to-design coordinate conversion, and quit handling.
 * Window-manager changes arrive asynchronously, so waitFor pumps the view's events until a
 * condition holds or it gives up. TearDown destroys the Director and clears the autorelease pool
 * so each test starts afresh.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"

using engine::Director;
using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;

namespace {

class GLViewTest : public ::testing::Test {
protected:
    void TearDown() override {
        Director::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // Window-manager changes arrive as events; give them a moment.
    static bool waitFor(GLView* view, const std::function<bool()>& condition) {
        // Up to 200 tries 10 ms apart, about two seconds. A timeout returns false so that the
        // caller's EXPECT reports it.
        for (int i = 0; i < 200; ++i) {
            view->pollEvents();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Waits until the X server has shown the new window, so that no event of
    // its creation arrives after the test has changed it.
    static bool waitUntilShown(GLView* view) {
        bool exposed = false;
        view->setEventCallback([&](const SDL_Event& event) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
        });
        bool shown = waitFor(view, [&] { return exposed; });
        // The callback is removed again, so it cannot catch events meant for the test's own
        // callbacks.
        view->setEventCallback(nullptr);
        return shown;
    }

    static Size windowSize(GLView* view) {
        int width = 0, height = 0;
        // This reads SDL's actual window size, independent of GLView's stored frame size, so the
        // tests can compare the two.
        SDL_GetWindowSize(view->getWindow(), &width, &height);
        return Size(float(width), float(height));
    }
};

}  // namespace

TEST_F(GLViewTest, OpensAtTheRequestedSizeInBothOrientations) {
    // Landscape and portrait. With SHOW_ALL and a design equal to the frame, the window, frame and
    // design sizes must all be equal.
    const Size sizes[] = {Size(1136, 640), Size(640, 1136)};
    for (const Size& size : sizes) {
        GLView* view = GLView::createWithRect("Test", engine::Rect(0, 0, size.width, size.height), 1.0f, false);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(size.width, size.height, ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(windowSize(view), size);
        EXPECT_EQ(view->getFrameSize(), size);
        EXPECT_EQ(view->getDesignResolutionSize(), size);
        EXPECT_STREQ(SDL_GetWindowTitle(view->getWindow()), "Test");
        EXPECT_FALSE(view->isFullscreen());
        // The pool is cleared between sizes as well as in TearDown.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

TEST_F(GLViewTest, ContextHasTheRequestedBuffersInTheCompatibilityProfile) {
    GLView* view = GLView::createWithRect("Test", engine::Rect(0, 0, 320, 240));
    ASSERT_NE(view, nullptr);
    struct Attribute {
        SDL_GLattr attribute;
        int minimum;
    };
    // Minimum bit counts: 8 per colour channel, 24 for depth and 8 for stencil. GE allows a driver
    // that gives more.
    const Attribute attributes[] = {{SDL_GL_RED_SIZE, 8},   {SDL_GL_GREEN_SIZE, 8}, {SDL_GL_BLUE_SIZE, 8},
                                    {SDL_GL_ALPHA_SIZE, 8}, {SDL_GL_DEPTH_SIZE, 24}, {SDL_GL_STENCIL_SIZE, 8}};
    for (const Attribute& a : attributes) {
        int value = 0;
        SDL_GL_GetAttribute(a.attribute, &value);
        EXPECT_GE(value, a.minimum) << a.attribute;
    }
    // Fixed-function calls exist only in a compatibility context.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Any GL error from the two fixed-function calls fails the test.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLViewTest, SwitchesToFullScreenAndBackToAWindow) {
    GLView* view = GLView::createWithRect("Test", engine::Rect(0, 0, 960, 540));
    ASSERT_NE(view, nullptr);
    SDL_Rect display;
    // The display's bounds are read while windowed, to use as the fullscreen size.
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(view->getWindow()), &display), 0);
    // The test waits for the window to be shown, so that late events from its creation cannot undo
    // the changes that follow.
    ASSERT_TRUE(waitUntilShown(view));

    view->setFullscreen();
    view->setFrameSize(float(display.w), float(display.h));
    // isFullscreen changes at once, while the real window size is awaited through waitFor.
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_TRUE(waitFor(view, [&] { return windowSize(view) == Size(float(display.w), float(display.h)); }));
    EXPECT_EQ(view->getFrameSize(), Size(float(display.w), float(display.h)));

    // Returning to a window uses the portrait 540 by 960 size, which differs from the original 960
    // by 540, so the check proves that a resize happened.
    view->setWindowed(540, 960);
    view->setFrameSize(540, 960);
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(waitFor(view, [&] { return windowSize(view) == Size(540, 960); }));
    EXPECT_EQ(view->getFrameSize(), Size(540, 960));
}

TEST_F(GLViewTest, ResolutionPoliciesScaleTheDesignOntoTheFrame) {
    struct Case {
        ResolutionPolicy policy;
        float scaleX, scaleY;
        Size design, visible;
        engine::Vec2 visibleOrigin;
        engine::Rect viewPort;
    };
    // Design 1136 by 640 on a 1000 by 700 frame.
    const float sx = 1000.0f / 1136.0f, sy = 700.0f / 640.0f;
    // SHOW_ALL uses the smaller scale sx, so the design is 563.4 high with a 68.3 border.
    // FIXED_HEIGHT keeps 640 and widens the design to 915, from 914.29. FIXED_WIDTH keeps 1136 and
    // heightens it to 796, from 795.2. Both are expected rounded up.
    const Case cases[] = {
        {ResolutionPolicy::EXACT_FIT, sx, sy, {1136, 640}, {1136, 640}, {0, 0}, {0, 0, 1000, 700}},
        {ResolutionPolicy::NO_BORDER, sy, sy, {1136, 640}, {1000 / sy, 640}, {(1136 - 1000 / sy) / 2, 0},
         {(1000 - 1136 * sy) / 2, 0, 1136 * sy, 700}},
        {ResolutionPolicy::SHOW_ALL, sx, sx, {1136, 640}, {1136, 640}, {0, 0},
         {0, (700 - 640 * sx) / 2, 1000, 640 * sx}},
        {ResolutionPolicy::FIXED_HEIGHT, sy, sy, {915, 640}, {915, 640}, {0, 0},
         {(1000 - 915 * sy) / 2, 0, 915 * sy, 700}},
        {ResolutionPolicy::FIXED_WIDTH, sx, sx, {1136, 796}, {1136, 796}, {0, 0},
         {0, (700 - 796 * sx) / 2, 1000, 796 * sx}},
    };
    GLView* view = GLView::createWithRect("Test", engine::Rect(0, 0, 1000, 700));
    ASSERT_NE(view, nullptr);
    // With the view on the Director, getWinSize and getVisibleSize reflect its policy.
    Director::getInstance()->setOpenGLView(view);
    for (const Case& c : cases) {
        // The policies are applied in turn to one view, so each case's expectations must not
        // depend on the policy that came before.
        view->setDesignResolutionSize(1136, 640, c.policy);
        SCOPED_TRACE(int(c.policy));
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        EXPECT_EQ(Director::getInstance()->getWinSize(), c.design);
        // The tolerances allow for float rounding in the products of the scales: 1e-3 for visible
        // sizes and origins, and 1e-2 for the viewport.
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, c.visible.width, 1e-3f);
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().height, c.visible.height, 1e-3f);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
        EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewPort.origin.x, 1e-2f);
        EXPECT_NEAR(view->getViewPortRect().origin.y, c.viewPort.origin.y, 1e-2f);
        EXPECT_NEAR(view->getViewPortRect().size.width, c.viewPort.size.width, 1e-2f);
        EXPECT_NEAR(view->getViewPortRect().size.height, c.viewPort.size.height, 1e-2f);
    }
}

TEST_F(GLViewTest, WindowPositionsConvertToDesignPointsWithYUp) {
    GLView* view = GLView::createWithRect("Test", engine::Rect(0, 0, 568, 320));
    ASSERT_NE(view, nullptr);
    // A 1136 by 640 design shown in a 568 by 320 window scales by 0.5 on each axis.
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::EXACT_FIT);
    // x = 284 / 0.5 = 568. Window y 0 is the top edge, which flips to the design's top at 640.
    engine::Vec2 point = view->convertToPoints(284, 0);
    EXPECT_FLOAT_EQ(point.x, 568.0f);
    EXPECT_FLOAT_EQ(point.y, 640.0f);
}

TEST_F(GLViewTest, CloseRequestAndQuitEndTheWindow) {
    GLView* view = GLView::createWithRect("Test", engine::Rect(0, 0, 320, 240));
    ASSERT_NE(view, nullptr);
    int seen = 0;
    view->setEventCallback([&](const SDL_Event& event) {
        if (event.type == SDL_QUIT) ++seen;
    });
    // The close flag is not set until a quit has been polled. pollEvents both sets the flag and
    // passes the event to the callback exactly once.
    EXPECT_FALSE(view->windowShouldClose());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
    EXPECT_EQ(seen, 1);
}
