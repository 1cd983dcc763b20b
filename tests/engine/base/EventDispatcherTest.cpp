/*
 * Tests the EventDispatcher on a RenderSceneTest fixture that supplies a scene, a window and the
 * dispatcher. Most tests register touch listeners made by touchListener, which append their name
 * plus b, m or e to a shared log, then feed touches directly or as SDL events and compare the log.
 * Cases cover fixed and scene-graph order, claiming and swallowing, removing and re-adding during
 * dispatch, mouse and key translation, coordinate conversion under each resolution policy, paused
 * targets, and delivery through the Director's frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

class EventDispatcherTest : public RenderSceneTest {
protected:
    // claim is what onTouchBegan returns; only a claimed touch later reaches onTouchMoved and
    // onTouchEnded. swallow keeps a claimed touch from listeners that come after.
    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claim, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log += name + "b ";
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        return l;
    }
    SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
        // Value-initialized, so every field not set here, windowID included, is zero.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    std::string log;
};

}  // namespace

TEST_F(EventDispatcherTest, LowerFixedPrioritiesComeFirstEqualOnesInRegistrationOrder) {
    dispatcher->addEventListenerWithFixedPriority(touchListener("c", false), 2);
    dispatcher->addEventListenerWithFixedPriority(touchListener("a", false), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("b", false), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("n", false), -5);
    dispatcher->touchBegan(0, Vec2(1, 1));
    // Lower priority goes first: -5, then the two 1s in the order they were added, then 2.
    EXPECT_EQ(log, "nb ab bb cb ");
}

TEST_F(EventDispatcherTest, OnlyClaimedTouchesMoveAndEnd) {
    dispatcher->addEventListenerWithFixedPriority(touchListener("x", true), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("y", false), 1);
    dispatcher->touchBegan(0, Vec2(1, 1));
    dispatcher->touchMoved(0, Vec2(2, 2));
    dispatcher->touchEnded(0, Vec2(2, 2));
    // y did not claim, so it hears only the begin.
    EXPECT_EQ(log, "xb yb xm xe ");
}

TEST_F(EventDispatcherTest, SwallowingKeepsAClaimedTouchFromLaterListeners) {
    dispatcher->addEventListenerWithFixedPriority(touchListener("s", true, true), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("t", true), 2);
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log += "all "; };
    dispatcher->addEventListenerWithFixedPriority(all, 3);
    dispatcher->touchBegan(0, Vec2(1, 1));
    dispatcher->touchEnded(0, Vec2(1, 1));
    // s claims and swallows at priority 1, so neither t nor the all-at-once listener hears the
    // touch, its end included.
    EXPECT_EQ(log, "sb se ");
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchAreNotCalledAgain) {
    auto* second = touchListener("second", false);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        log += "first ";
        dispatcher->removeEventListener(second);
        dispatcher->removeEventListener(first);
        // Removed mid-dispatch, second is skipped for this touch; the listener added now waits for
        // the next touch.
        dispatcher->addEventListenerWithFixedPriority(touchListener("added", false), 0);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(first, 1);
    dispatcher->addEventListenerWithFixedPriority(second, 2);
    dispatcher->touchBegan(0, Vec2(1, 1));
    EXPECT_EQ(log, "first ");
    dispatcher->touchBegan(1, Vec2(1, 1));
    EXPECT_EQ(log, "first addedb ");
    // Only the listener added during dispatch is left.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, AListenerThatReAddsItselfDuringDispatchHearsEachLaterEventOnce) {
    // A button re-binding itself: its handler removes its listener and adds
    // the same object again.
    Layer* layer = Layer::create();
    scene->addChild(layer);
    struct Case {
        const char* name;
        bool sceneGraph;
        bool keyboard;
    };
    // Every mix of priority kind and event kind; each case sends four events, and heard must rise
    // by exactly one per event while one listener remains, so the re-added object is neither
    // called twice in a dispatch nor lost.
    const Case cases[] = {
        {"fixed priority, keys", false, true},
        {"fixed priority, touches", false, false},
        {"scene graph, keys", true, true},
        {"scene graph, touches", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int heard = 0;
        EventListener* listener = nullptr;
        // listener is assigned below, before any event, and the lambda reads it by reference when
        // it runs.
        auto reAdd = [&] {
            ++heard;
            dispatcher->removeEventListener(listener);
            if (c.sceneGraph) dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
            else dispatcher->addEventListenerWithFixedPriority(listener, 1);
        };
        if (c.keyboard) {
            auto* keys = EventListenerKeyboard::create();
            keys->onKeyPressed = [&](KeyCode, Event*) { reAdd(); };
            listener = keys;
        } else {
            auto* touches = EventListenerTouchOneByOne::create();
            touches->onTouchBegan = [&](Touch*, Event*) {
                reAdd();
                return false;
            };
            listener = touches;
        }
        if (c.sceneGraph) dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
        else dispatcher->addEventListenerWithFixedPriority(listener, 1);
        for (int event = 1; event <= 4; ++event) {
            if (c.keyboard) {
                EventKeyboard key(KeyCode::Space, true);
                dispatcher->dispatchEvent(&key);
            } else {
                dispatcher->touchBegan(event, Vec2(1, 1));
            }
            EXPECT_EQ(heard, event);
            EXPECT_EQ(dispatcher->getListenerCount(), 1u);
        }
        // Clears between cases so each starts with no listeners.
        dispatcher->removeAllEventListeners();
    }
}

TEST_F(EventDispatcherTest, SceneGraphListenersFollowTheirNodes) {
    Layer* bottom = Layer::create();
    Layer* top = Layer::create();
    scene->addChild(bottom);
    scene->addChild(top);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener("bottom", false), bottom);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener("top", false), top);
    dispatcher->addEventListenerWithFixedPriority(touchListener("fixed", false), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("early", false), -1);
    dispatcher->touchBegan(0, Vec2(1, 1));
    // Scene-graph listeners run after negative and before positive fixed priorities, front node
    // first: top was added after bottom, so it is in front.
    EXPECT_EQ(log, "earlyb topb bottomb fixedb ");
    log.clear();
    // Removing the node takes its listener out of dispatch.
    top->removeFromParent();
    dispatcher->touchBegan(1, Vec2(1, 1));
    EXPECT_EQ(log, "earlyb bottomb fixedb ");
}

TEST_F(EventDispatcherTest, LeftMouseButtonIsTouchZeroAndMouseEventsCarryButtons) {
    int touchId = -1;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        touchId = t->getID();
        log += "tb ";
        return true;
    };
    touches->onTouchEnded = [&](Touch*, Event*) { log += "te "; };
    dispatcher->addEventListenerWithFixedPriority(touches, 1);
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* e) { log += "d" + std::to_string(e->getMouseButton()) + " "; };
    mouse->onMouseUp = [&](EventMouse* e) { log += "u" + std::to_string(e->getMouseButton()) + " "; };
    mouse->onMouseScroll = [&](EventMouse* e) { log += "s" + std::to_string(int(e->getScrollY())) + " "; };
    dispatcher->addEventListenerWithFixedPriority(mouse, 1);
    for (auto [type, button] : {std::pair{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT},
                                {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE},
                                {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT}})
        dispatcher->handleSDLEvent(mouseButton(type, static_cast<Uint8>(button), 10, 10));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // A wheel y of 1 is expected as a scroll of -1.
    dispatcher->handleSDLEvent(wheel);
    EXPECT_EQ(log, "d1 u1 d2 u2 tb d0 te u0 s-1 ");
    EXPECT_EQ(touchId, 0);
}

// A button in front swallows the left press: whatever reads the mouse behind
// it neither hears that press nor its release; the next press it does not take goes through.
TEST_F(EventDispatcherTest, ALeftPressASwallowingListenerTakesGoesOutAsNoMouseEvent) {
    bool onButton = true;
    auto* button = touchListener("button", false, true);
    button->onTouchBegan = [&](Touch*, Event*) {
        log += "button ";
        // onButton decides whether the swallowing button claims the press.
        return onButton;
    };
    dispatcher->addEventListenerWithFixedPriority(button, 1);
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* e) { log += "d" + std::to_string(e->getMouseButton()) + " "; };
    mouse->onMouseUp = [&](EventMouse* e) { log += "u" + std::to_string(e->getMouseButton()) + " "; };
    dispatcher->addEventListenerWithFixedPriority(mouse, 2);
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    onButton = false;
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300));
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 300));
    // While claimed, the left press and its release reach only the button, which logs buttone for
    // the end; the right button goes through as d1 u1. Unclaimed at 300, 300, the button still
    // logs its begin, but the mouse gets d0 and u0.
    EXPECT_EQ(log, "button d1 u1 buttone button d0 u0 ");
}

TEST_F(EventDispatcherTest, KeysArriveAsEngineCodesWithoutRepeats) {
    std::string keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](KeyCode k, Event*) { keys += "p" + std::to_string(static_cast<int>(k)) + " "; };
    l->onKeyReleased = [&](KeyCode k, Event*) { keys += "r" + std::to_string(static_cast<int>(k)) + " "; };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    dispatcher->handleSDLEvent(e);
    // A repeated keydown is dropped.
    e.key.repeat = 1;
    dispatcher->handleSDLEvent(e);
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    e.key.keysym.sym = SDLK_a;
    dispatcher->handleSDLEvent(e);
    // One press of Escape and one release of A, as engine key codes; the repeat added nothing.
    EXPECT_EQ(keys, "p6 r124 ");
}

TEST_F(EventDispatcherTest, AccelerationReachesItsListeners) {
    double x = 0;
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) { x = a->x; }), 1);
    EventAcceleration event(Acceleration{0.5, 0, 0, 0});
    dispatcher->dispatchEvent(&event);
    EXPECT_DOUBLE_EQ(x, 0.5);
}

TEST_F(EventDispatcherTest, TouchLocationsAreDesignPointsYUpAndInViewYDown) {
    Vec2 location, inView, start;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        location = t->getLocation();
        inView = t->getLocationInView();
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    dispatcher->handleSDLEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 10));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    dispatcher->handleSDLEvent(move);
    EXPECT_FLOAT_EQ(start.x, 20);
    // A window y of 10 becomes 90 and 40 becomes 60, that is 100 minus y at scale 1 here, while x
    // is kept; getLocationInView keeps the window's y-down 40.
    EXPECT_FLOAT_EQ(start.y, 90);
    EXPECT_FLOAT_EQ(location.x, 30);
    EXPECT_FLOAT_EQ(location.y, 60);
    EXPECT_FLOAT_EQ(inView.y, 40);
}

// Window pixels of a 400 x 200 frame over a 200 x 200 design size.
struct PolicyCase {
    // windowX and windowY are the pixel point sent; designX and designY the design point, y up,
    // both listeners must report.
    ResolutionPolicy policy;
    int windowX, windowY;
    float designX, designY;
};

class ResolutionPolicyTouch : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(ResolutionPolicyTouch, WindowPixelsBecomeDesignPoints) {
    const PolicyCase& c = GetParam();
    // Skipped when no window can be opened.
    RenderTestWindow window(400, 200, 200, 200, c.policy);
    if (!window.ok()) GTEST_SKIP() << "no window";
    window.run(Scene::create());
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Vec2 touchAt(-1, -1), mouseAt(-1, -1);
    auto* t = EventListenerTouchOneByOne::create();
    t->onTouchBegan = [&](Touch* touch, Event*) {
        touchAt = touch->getLocation();
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(t, 1);
    auto* m = EventListenerMouse::create();
    // The mouse must report the same design point as the touch.
    m->onMouseMove = [&](EventMouse* e) { mouseAt = Vec2(e->getCursorX(), e->getCursorY()); };
    dispatcher->addEventListenerWithFixedPriority(m, 1);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = c.windowX;
    e.button.y = c.windowY;
    dispatcher->handleSDLEvent(e);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = c.windowX;
    move.motion.y = c.windowY;
    dispatcher->handleSDLEvent(move);
    EXPECT_NEAR(touchAt.x, c.designX, 0.01);
    EXPECT_NEAR(touchAt.y, c.designY, 0.01);
    EXPECT_NEAR(mouseAt.x, c.designX, 0.01);
    EXPECT_NEAR(mouseAt.y, c.designY, 0.01);
}

// NO_BORDER worked through: scale is max(400/200, 200/200) = 2, so content is 400 x 400 and 100
// pixels are cut above and below. Window (100, 50) gives x = 100 / 2 = 50 and y from the top (50 +
// 100) / 2 = 75, which y-up is 200 - 75 = 125.
INSTANTIATE_TEST_SUITE_P(
    Policies, ResolutionPolicyTouch,
    ::testing::Values(
        // Stretched: x halves, y keeps its scale.
        PolicyCase{ResolutionPolicy::EXACT_FIT, 100, 50, 50, 150},
        // Scale 1 with a 100-pixel border left and right.
        PolicyCase{ResolutionPolicy::SHOW_ALL, 150, 50, 50, 150},
        // Scale 2 with 100 pixels cut off top and bottom.
        PolicyCase{ResolutionPolicy::NO_BORDER, 100, 50, 50, 125},
        // The design widens to 400 x 200 at scale 1.
        PolicyCase{ResolutionPolicy::FIXED_HEIGHT, 100, 50, 100, 150},
        // The design shrinks to 200 x 100 at scale 2.
        PolicyCase{ResolutionPolicy::FIXED_WIDTH, 100, 50, 50, 75}));

TEST_F(EventDispatcherTest, WindowEventsReachListenersThroughTheDirectorsFrame) {
    int began = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        ++began;
        EXPECT_NEAR(t->getLocation().x, 30, 0.01);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    SDL_Event e = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 20);
    // The event carries the fixture window's id, as a real window event would.
    e.button.windowID = SDL_GetWindowID(window.view()->getWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // One frame pulls the pushed SDL event and dispatches it; window x 30 is 30 in design points.
    Director::getInstance()->mainLoop();
    EXPECT_EQ(began, 1);
}

TEST_F(EventDispatcherTest, PausedTargetsMissEventsUntilResumed) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener("layer", false), layer);
    // Pausing the scene recursively reaches the listener of the layer beneath it.
    dispatcher->pauseEventListenersForTarget(scene, true);
    dispatcher->touchBegan(0, Vec2(1, 1));
    EXPECT_EQ(log, "");
    dispatcher->resumeEventListenersForTarget(scene, true);
    dispatcher->touchBegan(1, Vec2(1, 1));
    EXPECT_EQ(log, "layerb ");
}

// A target paused while its listener holds a touch hears nothing more of it,
// its end included: the touch is cancelled for it at once, so that it waits
// for no end, and the touch's end reaches only the others holding it.
TEST_F(EventDispatcherTest, PausingATargetCancelsTheTouchesItsListenersHold) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* held = touchListener("held", true);
    held->onTouchCancelled = [this](Touch*, Event*) { log += "heldc "; };
    dispatcher->addEventListenerWithSceneGraphPriority(held, layer);
    dispatcher->addEventListenerWithFixedPriority(touchListener("other", true), 1);
    dispatcher->touchBegan(0, Vec2(1, 1));
    dispatcher->pauseEventListenersForTarget(scene, true);
    dispatcher->touchEnded(0, Vec2(1, 1));
    // The pause cancels at once: held hears heldc right away, and the later end reaches only
    // other.
    EXPECT_EQ(log, "heldb otherb heldc othere ");
}
