/*
 * Covers engine::InputScript, whose lines have the form "<frame> <action> <arguments>". First the
 * parser: which lines become steps, which are errors, and how a bad line is logged while the rest
 * are kept. Then scripted runs: ScriptedRun writes script.txt into a temporary working folder and
 * points QV_INPUT_SCRIPT at it. It then builds a RenderTestWindow that shows an 800 by 400 design
 * in 400 by 200 pixels and steps the Director's main loop by hand. Listeners append "frame kind
 * location" strings to journal, which is compared with the expected order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/platform/InputScript.h"
#include "engine/renderer/RenderTestWindow.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using engine::InputScript;

namespace {

// One parser case: the line, the expected step kind, or none for comments, blank lines and bad
// lines, and whether an error must be reported. The remaining fields are the expected step for
// good lines.
struct LineCase {
    const char* line;
    std::optional<InputScript::Kind> kind;  // none: no step
    bool bad;
    unsigned frame = 0;
    int code = 0;
    engine::Vec2 point;
    const char* path = "";
};

// Leading spaces and tabs are allowed, and a screenshot path keeps its inner space while losing
// the trailing one. "mouse move" takes just two numbers and leaves code at 0.
const LineCase kLines[] = {
    {"12 key down 6", InputScript::Kind::KeyDown, false, 12, 6, {}},
    {"  3\tkey up 164", InputScript::Kind::KeyUp, false, 3, 164, {}},
    {"3 mouse up 2 10.5 -4", InputScript::Kind::MouseUp, false, 3, 2, {10.5f, -4.0f}},
    {"7 mouse down 0 568 320", InputScript::Kind::MouseDown, false, 7, 0, {568.0f, 320.0f}},
    {"7 mouse move 1 2", InputScript::Kind::MouseMove, false, 7, 0, {1.0f, 2.0f}},
    {"9 screenshot shots/a b.png ", InputScript::Kind::Screenshot, false, 9, 0, {}, "shots/a b.png"},
    {"4 memory", InputScript::Kind::Memory, false, 4, 0, {}},
    {"# 5 key down 6", std::nullopt, false, 0, 0, {}},
    {"", std::nullopt, false, 0, 0, {}},
    {"0 key down 6", std::nullopt, true, 0, 0, {}},
    {"x key down 6", std::nullopt, true, 0, 0, {}},
    {"5 key sideways 6", std::nullopt, true, 0, 0, {}},
    {"5 key down", std::nullopt, true, 0, 0, {}},
    {"5 key down six", std::nullopt, true, 0, 0, {}},
    {"5 key down -2", std::nullopt, true, 0, 0, {}},
    {"5 key down 6 7", std::nullopt, true, 0, 0, {}},
    {"5 mouse down 3 1 2", std::nullopt, true, 0, 0, {}},
    {"5 mouse down 0 1", std::nullopt, true, 0, 0, {}},
    {"5 mouse move 1 nan", std::nullopt, true, 0, 0, {}},
    {"5 mouse click 0 1 2", std::nullopt, true, 0, 0, {}},
    {"5 screenshot", std::nullopt, true, 0, 0, {}},
    {"5 jump", std::nullopt, true, 0, 0, {}},
};

}  // namespace

TEST(InputScriptLines, ReadEveryFormAndRefuseWhatDoesNotFit) {
    for (const LineCase& c : kLines) {
        std::string error;
        std::optional<InputScript::Step> step = InputScript::parseLine(c.line, &error);
        // An error is reported exactly for bad lines, and a step is returned only for good ones.
        EXPECT_EQ(!error.empty(), c.bad) << c.line;
        ASSERT_EQ(step.has_value(), c.kind.has_value()) << c.line;
        if (!step) continue;
        EXPECT_EQ(step->kind, *c.kind) << c.line;
        EXPECT_EQ(step->frame, c.frame) << c.line;
        EXPECT_EQ(step->code, c.code) << c.line;
        EXPECT_EQ(step->point, c.point) << c.line;
        EXPECT_EQ(step->path, c.path) << c.line;
    }
}

TEST(InputScriptLines, ABadLineIsLoggedWithItsNumberAndTheOthersStay) {
    LogCapture log;
    InputScript script = InputScript::parse("1 key down 6\n# fine\n1 key downwards 6\n2 key up 6\n");
    ASSERT_EQ(script.steps().size(), 2u);
    EXPECT_EQ(script.steps()[1].kind, InputScript::Kind::KeyUp);
    bool logged = false;
    for (const auto& line : log.lines()) logged = logged || line.rfind("QV_INPUT_SCRIPT - line 3 skipped", 0) == 0;
    EXPECT_TRUE(logged);
}

namespace {

// A director whose window shows an 800 x 400 design area in 400 x 200 pixels,
// started with the environment's hooks set. A test returns when start skipped.
class ScriptedRun : public ::testing::Test {
protected:
    void start(const std::vector<std::string>& script, const char* fixedFrameTime = nullptr) {
        {
            std::ofstream file("script.txt");
            for (const auto& line : script) file << line << "\n";
        }
        setenv("QV_INPUT_SCRIPT", "script.txt", 1);
        if (fixedFrameTime) setenv("QV_FIXED_FRAME_TIME", fixedFrameTime, 1);
        // The Director is destroyed after the variables are set, so the one the window creates
        // starts from them.
        engine::Director::destroyInstance();
        window = std::make_unique<RenderTestWindow>(400, 200, 800, 400);
        // GTEST_SKIP inside a helper only returns from start, so each test must check IsSkipped
        // itself and return.
        if (!window->ok()) GTEST_SKIP() << "no window";
        window->run(engine::Scene::create());
    }
    void TearDown() override {
        unsetenv("QV_INPUT_SCRIPT");
        unsetenv("QV_FIXED_FRAME_TIME");
        window.reset();
    }
    static unsigned frame() { return engine::Director::getInstance()->getTotalFrames(); }
    // Each call to mainLoop runs one whole frame.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }
    template <class L>
    static void listen(L* listener) {
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Entering the folder makes "script.txt" and the screenshot names relative to it.
    TempDirectory folder{{.enter = true}};
    std::unique_ptr<RenderTestWindow> window;
    std::vector<std::string> journal;
};

std::string at(const engine::Vec2& point) {
    // Coordinates are cut to whole numbers for the journal.
    return std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
}

}  // namespace

TEST_F(ScriptedRun, InputReachesTheListenersBeforeTheUpdateOfItsFrame) {
    // During the frame a step is numbered for, frame() reads one less, so "2 mouse down" is
    // journalled as 1. The left-button press also starts touch 0 before the mouse down reaches its
    // listener. Design points come through unchanged. Only key presses are recorded, so the key
    // ups add nothing.
    start({"2 mouse down 0 200 100", "2 mouse up 0 200 100", "3 mouse move 600 300", "4 key down 124",
           "4 key up 124", "5 key down 19", "5 key up 19", "6 screenshot shot.png"});
    if (IsSkipped()) return;
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseDown = [&](engine::EventMouse* e) { journal.push_back(std::to_string(frame()) + " down " + at(e->getLocation())); };
    mouse->onMouseUp = [&](engine::EventMouse* e) { journal.push_back(std::to_string(frame()) + " up " + at(e->getLocation())); };
    mouse->onMouseMove = [&](engine::EventMouse* e) { journal.push_back(std::to_string(frame()) + " move " + at(e->getLocation())); };
    listen(mouse);
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        journal.push_back(std::to_string(frame()) + " touch " + std::to_string(t->getID()) + " " + at(t->getLocation()));
        return true;
    };
    listen(touch);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) {
        journal.push_back(std::to_string(frame()) + " key " + std::to_string(static_cast<int>(k)));
    };
    listen(keys);

    frames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 touch 0 200,100", "1 down 200,100", "1 up 200,100",
                                                 "2 move 600,300", "3 key 124", "4 key 19"}));
    EXPECT_TRUE(std::filesystem::exists("shot.png"));
}

TEST_F(ScriptedRun, TheDesktopsOwnPointerIsLeftOut) {
    start({"2 mouse move 600 300"});
    if (IsSkipped()) return;
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseMove = [&](engine::EventMouse* e) { journal.push_back(std::to_string(frame()) + " move " + at(e->getLocation())); };
    listen(mouse);
    // This motion comes from the real pointer into the same window. Only the scripted move may
    // reach the listener while a script runs.
    SDL_Event desktop{};
    desktop.type = SDL_MOUSEMOTION;
    desktop.motion.windowID = SDL_GetWindowID(window->view()->getWindow());
    desktop.motion.x = 10;
    desktop.motion.y = 10;
    SDL_PushEvent(&desktop);
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 move 600,300"}));
}

TEST_F(ScriptedRun, AScreenshotShowsItsFrameOnceDrawn) {
    start({"3 screenshot third.png"});  // the first frame has run
    if (IsSkipped()) return;
    frames(1);
    // After one more frame, frame 3 has not been drawn yet, so there is no file. The next frame
    // draws it and writes the shot.
    EXPECT_FALSE(std::filesystem::exists("third.png"));
    frames(1);
    EXPECT_TRUE(std::filesystem::exists("third.png"));
}

TEST_F(ScriptedRun, AMemoryStepLogsTheResidentMemoryOfItsFrame) {
    start({"3 memory"});
    if (IsSkipped()) return;
    LogCapture log;
    frames(3);
    const std::string prefix = "[InputScript] frame 3: resident memory ";
    std::vector<std::string> memory;
    for (const std::string& line : log.lines())
        if (line.rfind(prefix, 0) == 0) memory.push_back(line);
    // Exactly one memory line must appear for frame 3.
    ASSERT_EQ(memory.size(), 1u) << ::testing::PrintToString(log.lines());
    // The number after the prefix is read with atol; anything over 1000 counts as plausible.
    EXPECT_GT(std::atol(memory[0].c_str() + prefix.size()), 1000) << memory[0];
}

TEST_F(ScriptedRun, AFixedFrameTimeIsEveryFramesDeltaTime) {
    // With QV_FIXED_FRAME_TIME set to "0.25", each frame's delta time must be exactly 0.25,
    // whatever time really passed.
    start({}, "0.25");
    if (IsSkipped()) return;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getDeltaTime(), 0.25f);
    }
}

TEST(InputScriptWindow, DesignPointsBecomeTheWindowPixelsThatMapBackToThem) {
    // SHOW_ALL picks the smaller scale, min(400/800, 300/400) = 0.5, so the design fills 400 by
    // 200 pixels. That leaves (300 - 200) / 2 = 50 pixel bands above and below.
    RenderTestWindow window(400, 300, 800, 400, engine::ResolutionPolicy::SHOW_ALL);
    if (!window.ok()) GTEST_SKIP() << "no window";
    for (engine::Vec2 point : {engine::Vec2(0, 0), engine::Vec2(800, 400), engine::Vec2(123, 45)}) {
        // Each point must survive the round trip to window pixels and back within 1e-3.
        engine::Vec2 pixel = window.view()->convertToWindow(point);
        engine::Vec2 back = window.view()->convertToPoints(pixel.x, pixel.y);
        EXPECT_NEAR(back.x, point.x, 1e-3) << point.x;
        EXPECT_NEAR(back.y, point.y, 1e-3) << point.y;
    }
    // The design's top-left corner (0,400) lies just below the upper band, at pixel row 50, since
    // window y grows downward.
    EXPECT_EQ(window.view()->convertToWindow(engine::Vec2(0, 400)), engine::Vec2(0, 50)) << "the border above";
}
