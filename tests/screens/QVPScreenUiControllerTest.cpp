/*
 * Tests the UI screen controller's navigation: which model classes it will show, how random nodes
 * pass navigation on, going back through its history, and the first loading screen. It also checks
 * that replaced screens are released a frame later and that releasing them collects the script
 * heap. Going back out of a 3D world is checked to clear the world in the navigation controller
 * too. Tests that change singletons reset or destroy them so that later cases start clean.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <js/GCAPI.h>

#include "app/QVRunningWorld.h"
#include "engine/scene/Scene.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "objects/QVPObjectButton.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "script/QVScriptRuntime.h"
#include "support/LogCapture.h"

namespace {

class UiController : public ScreenTest {
protected:
    QVPScreenUiController* ui() { return QVPScreenUiController::getInstance(); }

    // Links the random node's output to the model's "Load".
    static void leadTo(QVModelRandomNode& node, const std::string& output, const QVModel& target) {
        // The random node's named output attribute drives the target's Load attribute, so choosing
        // that output navigates to the target.
        node.attribute(output)->connect(target.attribute("Load"));
    }
};

}  // namespace

TEST_F(UiController, NavigatesByTheModelsExactClass) {
    struct Case {
        const char* what;
        std::shared_ptr<QVModel> model;
        bool shown;
        std::size_t history;
    };
    // Only the plain screen is shown. The start screen, the scene with no world creator set, the
    // button and null all return null and leave the history empty.
    const Case cases[] = {
        {"a plain screen", addScreen("Menu", "Menu"), true, 1},
        {"a start screen", registered<QVModelScreenStart>("Start"), false, 0},
        {"a scene without a 3D world to show it", registered<QVModelScene>("Scene"), false, 0},
        {"a model of no navigable class", registered<QVModelObjectButton>("Button"), false, 0},
        {"no model", nullptr, false, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh controller so the history count belongs to that case alone.
        QVPScreenUiController::destroyInstance();
        std::shared_ptr<QVModel> shown = ui()->navigateTo(c.model);
        EXPECT_EQ(shown != nullptr, c.shown) << c.what;
        EXPECT_EQ(ui()->history().size(), c.history) << c.what;
        EXPECT_EQ(ui()->currentUi() != nullptr, c.shown) << c.what;
    }
}

TEST_F(UiController, ARandomNodeHandsOnToTheScreenItChooses) {
    auto menu = addScreen("Menu", "Menu");
    auto node = registered<QVModelRandomNode>("Random");
    // With only one connected output, the node's choice is certain.
    leadTo(*node, "Out 1", *menu);
    EXPECT_EQ(ui()->navigateTo(node), menu);
    ASSERT_NE(ui()->currentUi(), nullptr);
    EXPECT_EQ(ui()->currentUi()->model(), menu);
}

TEST_F(UiController, RandomNodesLeadingBackIntoEachOtherEndOnTheNodesLogLine) {
    auto first = registered<QVModelRandomNode>("First");
    auto second = registered<QVModelRandomNode>("Second");
    leadTo(*first, "Out 1", *second);
    leadTo(*second, "Out 1", *first);
    LogCapture log;
    // Two nodes leading into each other never reach a screen, so navigation returns null and shows
    // nothing.
    EXPECT_EQ(ui()->navigateTo(first), nullptr);
    EXPECT_EQ(ui()->currentUi(), nullptr);
    bool stopped = false;
    // Calling rfind from position 0 tests whether the line starts with the prefix.
    for (const auto& line : log.lines()) stopped = stopped || line.rfind("[QVModelRandomNode] navigation stopped at", 0) == 0;
    EXPECT_TRUE(stopped);
}

TEST_F(UiController, BackShowsThePreviousScreenAndKeepsIt) {
    auto first = addScreen("First", "First");
    auto second = addScreen("Second", "Second");
    auto third = addScreen("Third", "Third");
    ui()->navigateTo(first);
    // With a single entry, back has nowhere to go and the history stays at one.
    ui()->back();
    EXPECT_EQ(ui()->history().size(), 1u) << "one entry: nothing to go back to";
    ui()->navigateTo(second);
    ui()->navigateTo(third);
    // Going back from Third drops it and leaves First and Second in the history, with Second
    // shown.
    ui()->back();
    ASSERT_EQ(ui()->history().size(), 2u);
    EXPECT_EQ(ui()->history().back(), second);
    EXPECT_EQ(ui()->currentUi()->model(), second);
}

TEST_F(UiController, TheFirstScreenIsTheLoadingScreenAndRunsOnce) {
    auto start = registered<QVModelScreenStart>("Start");
    // The loading screen shows the start model but is not recorded in history, and a second call
    // keeps the same screen.
    ui()->runFirstScreen();
    QVPScreenUi* loading = ui()->currentUi();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isLoadingScreen());
    EXPECT_EQ(loading->model(), start);
    ui()->runFirstScreen();
    EXPECT_EQ(ui()->currentUi(), loading);
    EXPECT_TRUE(ui()->history().empty());
    // After one frame the director runs the scene that holds the loading screen.
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), loading->getParent());
}

TEST_F(UiController, AScreenReplacedInItsButtonsCallbackIsReleasedOnceAFrameLater) {
    auto menu = addScreen("Menu", "Menu");
    auto options = addScreen("Options", "Options");
    auto toOptions = addButton(*menu, "To Options", "");
    toOptions->getPort()->connect(options->loadPort());
    ui()->navigateTo(menu);
    frames(1);
    QVPScreenUi* replaced = ui()->currentUi();
    replaced->retain();  // to watch it: ours is the one reference left at the end
    const unsigned before = replaced->getReferenceCount();

    // The button replaces its own screen while its callback runs. The controller keeps the old
    // screen as retired, with its reference count unchanged, until frames pass.
    replaced->findButton("")->activate();
    EXPECT_NE(ui()->currentUi(), replaced);
    EXPECT_EQ(ui()->retiredCount(), 1u);
    EXPECT_EQ(replaced->getReferenceCount(), before) << "alive while its callback runs";
    // Two frames release the retired screen, which drops the references held by the controller and
    // by the old scene.
    frames(2);
    EXPECT_EQ(ui()->retiredCount(), 0u);
    EXPECT_EQ(replaced->getReferenceCount(), 1u) << "the controller's and the old scene's references are gone";
    replaced->release();
}

// A screen left behind leaves its script objects as garbage: they are
// collected as it is released, not only once the script heap nears its cap.
TEST_F(UiController, ReleasingALeftScreenCollectsTheScriptHeap) {
    JSContext* cx = QVScriptRuntime::getInstance()->context();
    ui()->navigateTo(addScreen("Menu", "Menu"));
    frames(1);
    ui()->navigateTo(addScreen("Options", "Options"));
    ASSERT_EQ(ui()->retiredCount(), 1u);
    // JSGC_NUMBER counts the collections made so far, and it has to grow when the retired screen
    // is released on the next frame.
    const std::uint32_t collections = JS_GetGCParameter(cx, JSGC_NUMBER);
    frames(1);
    EXPECT_EQ(ui()->retiredCount(), 0u);
    EXPECT_GT(JS_GetGCParameter(cx, JSGC_NUMBER), collections);
    // The runtime is shut down so that later tests start a new one.
    QVScriptRuntime::shutDown();
}

TEST_F(UiController, NoSceneNameIsCurrentWithoutA3DWorld) {
    // Creating the controller alone sets no scene name.
    ui();
    EXPECT_FALSE(QVRunningWorld::sceneName().has_value());
}

TEST_F(UiController, BackFromA3DWorldEndsItInTheNavigationToo) {
    auto menu = addScreen("Menu", "Menu");
    auto scene = registered<QVModelScene>("Castle");
    // The world creator records the scene's name as the current world and then returns an empty
    // node to show.
    QVPScreenUiController::setWorldCreator([](const std::shared_ptr<QVModelScene>& model) {
        // As a starting 3D world does.
        QVPNavigationController::getInstance()->setWorld3D(model->name());
        return engine::Node::create();
    });
    ui()->navigateTo(menu);
    ui()->navigateTo(scene);
    EXPECT_EQ(QVPNavigationController::getInstance()->worldName(), "Castle");
    // Going back from the scene has to clear the world's name as well as show Menu.
    ui()->back();
    EXPECT_TRUE(QVPNavigationController::getInstance()->worldName().empty()) << "no world is current any more";
    ASSERT_NE(ui()->currentUi(), nullptr);
    EXPECT_EQ(ui()->currentUi()->model(), menu);
    // The world creator and the navigation controller are both static, so both are reset to keep
    // them out of later tests.
    QVPScreenUiController::setWorldCreator(nullptr);
    QVPNavigationController::destroyInstance();
}
