/*
 * Tests the navigation controller against a small graph of UI and world nodes that is written to a
 * data archive and loaded back. The fixture builds the graph in the temporary directory it enters
 * and loads it through the model controller. Each test then drives switchToUi, switchToWorld, back
 * and restartUiHistory, or asks for scenes, ports, section ids and score records. kWalk holds one
 * long walk as a table of steps, each with its expected return, world name, UI history and history
 * position, and applyNavigationStep replays it. TearDown destroys the navigation singleton, resets
 * both world creators and clears the score table, so no state carries into the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QVGameDataWriter.h"
#include "app/QVRunningWorld.h"
#include "app/QVScoreRecord.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "model/QVArchivePassword.h"
#include "model/QVAttribute.h"
#include "model/QVKeyDictionary.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVLockStateTable.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/objects/screens/QVNodeUIStart.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "support/TempDirectory.h"

namespace {

// The graph every test starts from, written by the game-data writer and loaded
// as the player loads a game:
//   Start (UI, key "")   --Begin-->   Menu
//   Menu                 --Options--> Options,  --Credits--> Credits,  --Play--> Forest (world)
//   Forest (world "Forest") --UI--> HUD,  --Next--> Desert (world)
//   HUD                  --Pause-->   Pause
//   Desert (world "Desert", no UI) --Back--> Forest
// and the level sections C1, K1, C2, K2, C3 in this order, C in the scene
// "Castle" and K in the scene "Cave".
class Navigation : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A skipped base SetUp leaves nothing to build on, so the graph is neither written nor
        // loaded.
        if (IsSkipped()) return;
        QVGameDataWriter writer;
        // The general settings model is written with an empty name, before everything else.
        writer.add(QVModel::makeModel<QVModelGeneralSettings>(std::string()));
        addLevelSections(writer);
        auto start = uiNode<QVNodeUIStart>("Start", "");
        auto menu = uiNode<QVNodeUI>("Menu", "Menu");
        auto options = uiNode<QVNodeUI>("Options", "Options");
        auto credits = uiNode<QVNodeUI>("Credits", "Credits");
        auto hud = uiNode<QVNodeUI>("HUD", "HUD");
        auto pause = uiNode<QVNodeUI>("Pause", "Pause");
        auto forest = worldNode("Forest");
        auto desert = worldNode("Desert");
        link(*start, "Begin", *menu);
        link(*menu, "Options", *options);
        link(*menu, "Credits", *credits);
        link(*menu, "Play", *forest);
        // Forest reaches HUD through its UI port connected to HUD's load port, not through link.
        // This is the port worldNodePort("UI") returns later.
        forest->uiPort()->connect(hud->loadPort(), true);
        link(*forest, "Next", *desert);
        link(*hud, "Pause", *pause);
        link(*desert, "Back", *forest);
        for (const auto& node : std::vector<std::shared_ptr<QVModel>>{start, menu, options, credits, hud, pause,
                                                                        forest, desert})
            writer.add(node);
        // Written into the entered temporary directory, where load opens "data/data.pkg".
        writer.writeFolder("data");
        load();
    }

    void TearDown() override {
        // The navigation singleton goes before the base teardown. The creators are reset and the
        // scores cleared after it, so none of them leaks into the next test.
        QVPNavigationController::destroyInstance();
        ScreenTest::TearDown();
        QVPNavigationController::setWorldSceneCreator(nullptr);
        QVPScreenUiController::setWorldCreator(nullptr);
        scoreTable().clear();
    }

    void load() {
        // The controller is emptied and its key table replaced by an empty one before the archive
        // is opened.
        controller->closeArchive();
        controller->setArchiveMode(false);
        controller->clean();
        installKeyTable({});
        controller->openDataArchive("data/data.pkg", QVArchivePassword::scrambled());
        controller->clean();
        // loadNextFromFiles is called until it reports completion. The cap of 10000 steps ends a
        // load that never finishes, and loadFailed then tells whether it went wrong.
        for (int steps = 0; steps < 10000 && !controller->loadNextFromFiles(); ++steps) {
        }
        ASSERT_FALSE(controller->loadFailed());
    }

    // The sections first, so that they are registered in their own order, not scene by scene.
    static void addLevelSections(QVGameDataWriter& writer) {
        auto castle = QVModel::makeModel<QVModelScene>("Castle");
        auto cave = QVModel::makeModel<QVModelScene>("Cave");
        // Sections whose names start with C go into Castle and the rest into Cave. Each is added
        // to the writer as it is made, giving the order C1, K1, C2, K2, C3.
        for (const char* name : {"C1", "K1", "C2", "K2", "C3"}) {
            auto section = QVModel::makeModel<QVModelLevelSection>(name);
            (name[0] == 'C' ? castle : cave)->appendChild(section);
            writer.add(section);
        }
        writer.add(castle);
        writer.add(cave);
    }

    template <class T>
    static std::shared_ptr<T> uiNode(const std::string& name, const std::string& key) {
        // Builds a UI node of type T with one child screen holding key; Start gets the key "".
        auto node = QVModel::makeModel<T>(name);
        auto screen = QVModel::makeModel<QVModelScreen>(name + " Screen");
        screen->keyAttribute()->setValue(key, true);
        node->appendChild(screen);
        return node;
    }

    static std::shared_ptr<QVNodeScene> worldNode(const std::string& key) {
        // The world node and its screen scene are named after key, so the world name the
        // navigation reports is key.
        auto node = QVModel::makeModel<QVNodeScene>(key);
        auto world = QVModel::makeModel<QVModelScreenScene>(key + " World");
        world->keyAttribute()->setValue(key, true);
        node->appendChild(world);
        return node;
    }

    static void link(QVModel& from, const std::string& port, QVModel& to) {
        // Adds an output port named port to from and connects it to the "Load" attribute of to. A
        // port that is never linked, such as "Missing", gives no route.
        auto* out = new QVAttribute(port, &from);
        out->setPortType(QVBaseAttribute::kOutputPort, true);
        out->connect(to.attribute("Load"), true);
    }

    template <class T>
    std::shared_ptr<T> named(const std::string& name) const {
        // Returns the first model of type T with the name, or nullptr. Callers dereference the
        // result, so the name must exist.
        for (const auto& model : controller->getModels<T>())
            if (model->name() == name) return model;
        return nullptr;
    }

    std::int32_t sectionId(const std::string& name) const {
        // Returns the id of a loaded section; the section must exist.
        return static_cast<std::int32_t>(named<QVModelLevelSection>(name)->id());
    }

    // A world scene as the 2D world makes one: its world screen tagged 0.
    void installWorldScenes() {
        // Each created scene records the resetScores flag it was asked with and holds a single
        // node with tag 0.
        QVPNavigationController::setWorldSceneCreator([this](bool resetScores) {
            worldsAskedToResetScores.push_back(resetScores);
            engine::Scene* scene = engine::Scene::create();
            engine::Node* screen = engine::Node::create();
            screen->setTag(0);
            scene->addChild(screen);
            return scene;
        });
    }

    QVPNavigationController* nav() { return QVPNavigationController::getInstance(); }

    std::vector<bool> worldsAskedToResetScores;
    // Constructed before SetUp, so the test already runs inside the temporary directory when the
    // archive is written.
    TempDirectory folder{{.enter = true}};
};

// Ui and UiFromWorld differ only in the flag passed to switchToUi; World and WorldFromUi differ
// only in the flag passed to switchToWorld.
enum class NavigationOp { Ui, UiFromWorld, World, WorldFromUi, Back, Restart };

struct NavigationStep {
    NavigationOp op;
    // port is the name passed to the call. result, world, history and position are what the call
    // must return and leave behind.
    const char* port;
    bool result;
    const char* world;
    std::vector<std::string> history;
    std::size_t position;
};

// One walk through the graph, each step with its answer and the place it leaves.
const NavigationStep kWalk[] = {
    {NavigationOp::Ui, "Missing", false, "", {""}, 0},
    {NavigationOp::Ui, "Begin", true, "", {"Menu"}, 0},
    {NavigationOp::Back, "", false, "", {"Menu"}, 0},
    {NavigationOp::Ui, "Play", false, "", {"Menu"}, 0},
    {NavigationOp::Ui, "Options", true, "", {"Menu", "Options"}, 1},
    {NavigationOp::Back, "", true, "", {"Menu", "Options"}, 0},
    {NavigationOp::Ui, "Credits", true, "", {"Menu", "Credits"}, 1},
    {NavigationOp::UiFromWorld, "UI", false, "", {"Menu", "Credits"}, 1},
    {NavigationOp::Restart, "", false, "", {"Menu", "Credits"}, 1},
    {NavigationOp::Back, "", true, "", {"Menu", "Credits"}, 0},
    {NavigationOp::World, "Options", false, "", {"Menu", "Credits"}, 0},
    {NavigationOp::WorldFromUi, "Options", false, "", {"Menu", "Credits"}, 0},
    {NavigationOp::WorldFromUi, "Play", true, "Forest", {"HUD"}, 0},
    {NavigationOp::Ui, "Pause", true, "Forest", {"HUD", "Pause"}, 1},
    {NavigationOp::Restart, "", true, "Forest", {"HUD"}, 0},
    {NavigationOp::Ui, "Pause", true, "Forest", {"HUD", "Pause"}, 1},
    {NavigationOp::World, "Next", true, "Desert", {}, 0},
    {NavigationOp::Back, "", false, "Desert", {}, 0},
    {NavigationOp::Restart, "", false, "Desert", {}, 0},
    {NavigationOp::UiFromWorld, "Back", false, "Desert", {}, 0},
    {NavigationOp::World, "Back", true, "Forest", {"HUD"}, 0},
    {NavigationOp::UiFromWorld, "UI", true, "Forest", {"HUD", "HUD"}, 1},
};

// How kWalk reads: "Options" from Menu appends an entry and moves to position 1, and Back moves to
// 0 without trimming, so "Credits" then replaces the Options entry. "Play" fails as a UI switch
// but succeeds as WorldFromUi, replacing the history with Forest's {"HUD"}. In this walk, Restart
// succeeds only in Forest, cutting the history back to its first entry. Desert's history is empty.
bool applyNavigationStep(QVPNavigationController& nav, const NavigationStep& step) {
    switch (step.op) {
        case NavigationOp::Ui: return nav.switchToUi(step.port, false);
        case NavigationOp::UiFromWorld: return nav.switchToUi(step.port, true);
        case NavigationOp::World: return nav.switchToWorld(step.port, false, 0);
        case NavigationOp::WorldFromUi: return nav.switchToWorld(step.port, true, 0);
        case NavigationOp::Back: return nav.back();
        case NavigationOp::Restart: return nav.restartUiHistory();
    }
    // Reached only for a value outside the enum.
    return false;
}

}  // namespace

TEST_F(Navigation, StartsWithOneEmptyEntryAndNoWorld) {
    // A fresh controller holds one empty history entry at position 0, no world, destination 0, and
    // no screen or scene.
    EXPECT_EQ(nav()->worldName(), "");
    EXPECT_EQ(nav()->uiHistory(), std::vector<std::string>{""});
    EXPECT_EQ(nav()->historyPosition(), 0u);
    EXPECT_EQ(nav()->getDestinationId(), 0);
    EXPECT_EQ(nav()->currentScreen(), nullptr);
    EXPECT_EQ(nav()->currentScreenScene(), nullptr);
}

TEST_F(Navigation, WalksTheGraphThroughScreensAndWorlds) {
    int index = 0;
    for (const NavigationStep& step : kWalk) {
        // The trace names the step's index and port, so a failure points at its row of kWalk.
        SCOPED_TRACE("step " + std::to_string(index++) + " " + step.port);
        EXPECT_EQ(applyNavigationStep(*nav(), step), step.result);
        EXPECT_EQ(nav()->worldName(), step.world);
        EXPECT_EQ(nav()->uiHistory(), step.history);
        EXPECT_EQ(nav()->historyPosition(), step.position);
    }
}

TEST_F(Navigation, PortsAreTheCurrentNodesAttributes) {
    // Without a world, no world port exists. UI ports come from the current UI node: Start at
    // first, HUD once Forest runs, and none once Desert, which has no UI, runs.
    EXPECT_EQ(nav()->worldNodePort("UI"), nullptr) << "no world";
    EXPECT_EQ(nav()->uiNodePort("Begin"), named<QVNodeUIStart>("Start")->attribute("Begin"));
    nav()->switchToUi("Begin", false);
    nav()->switchToWorld("Play", true, 0);
    EXPECT_EQ(nav()->worldNodePort("UI"), named<QVNodeScene>("Forest")->uiPort());
    EXPECT_EQ(nav()->worldNodePort("Missing"), nullptr);
    EXPECT_EQ(nav()->uiNodePort("Pause"), named<QVNodeUI>("HUD")->attribute("Pause"));
    nav()->switchToWorld("Next", false, 0);
    EXPECT_EQ(nav()->uiNodePort("Pause"), nullptr) << "no UI screen is current";
}

TEST_F(Navigation, AThreeDWorldMakesItselfCurrentWithItsUiHistory) {
    // Making Forest current as a 3D world fills the history from its UI port, giving {"HUD"}. It
    // also sets QVRunningWorld's name.
    nav()->setWorld3D("Forest");
    EXPECT_EQ(nav()->worldName(), "Forest");
    EXPECT_EQ(nav()->uiHistory(), std::vector<std::string>{"HUD"});
    EXPECT_EQ(nav()->historyPosition(), 0u);
    EXPECT_EQ(QVRunningWorld::worldName(), "Forest");
}

TEST_F(Navigation, TheNextSectionIsTheNextOfTheSameScene) {
    const struct {
        const char* from;
        const char* next;
    } kCases[] = {{"C1", "C2"}, {"C2", "C3"}, {"K1", "K2"}, {"C3", nullptr}, {"K2", nullptr}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.from);
        // The next section is the next one of the same scene in registration order, so C1 goes to
        // C2, skipping Cave's K1. The last section of a scene, 0, and an id that belongs to no
        // section all give 0.
        EXPECT_EQ(nav()->nextSectionId(sectionId(c.from)), c.next ? sectionId(c.next) : 0);
    }
    EXPECT_EQ(nav()->nextSectionId(0), 0);
    EXPECT_EQ(nav()->nextSectionId(999999), 0);
}

TEST_F(Navigation, AnUnlockerUnlocksTheLockButtonsOfTheSectionAfterTheDestination) {
    nav();
    // The lock button leads to the section C2 and starts locked. The unlocker is set to unlock the
    // button of the next section.
    auto lock = registered<QVModelObjectLockButton>("Castle Two");
    lock->destination()->setValue("kSceneDestination", true);
    lock->scene()->setValue(std::to_string(sectionId("C2")), true);
    lockStateOf("Castle Two") = QVLockStateTable::kLocked;
    auto unlocker = registered<QVModelObjectUnlocker>("Unlocker");
    unlocker->unlockType()->setValue("kButtonUnlock", true);
    unlocker->object()->setValue("kUnlockNext", true);

    // With C1 as destination, the next section is C2, so unlockButtons unlocks the lock button
    // whose scene is C2.
    nav()->setDestinationId(sectionId("C1"));
    unlocker->unlockButtons();
    EXPECT_EQ(lockStateOf("Castle Two"), QVLockStateTable::kUnlocked);
}

TEST_F(Navigation, SwitchingWorldsKeepsOrRestoresTheScores) {
    nav()->switchToUi("Begin", false);
    QVScoreRecord& global = scoreRecord("");
    global.points.current = 7;
    // kKeepScores takes a checkpoint of the global record on entering Forest: 7 points and 0
    // coins.
    nav()->switchToWorld("Play", true, QVPNavigationController::kKeepScores);
    ASSERT_TRUE(global.points.checkpoint);
    EXPECT_EQ(global.points.checkpoint->current, 7);
    EXPECT_EQ(global.coins.checkpoint->current, 0);

    global.points.current = 12;
    global.distance.current = 30.0f;
    // kRestoreScores on the way to Desert brings back the checkpoint: points go from 12 back to 7,
    // and distance goes from 30 back to 0.
    EXPECT_TRUE(nav()->switchToWorld("Next", false, QVPNavigationController::kRestoreScores));
    EXPECT_EQ(global.points.current, 7) << "back to the snapshot";
    EXPECT_EQ(global.distance.current, 0.0f);
}

TEST_F(Navigation, AWorldSceneStartsTheWorldsScoresAnew) {
    installWorldScenes();
    nav()->switchToUi("Begin", false);
    nav()->switchToWorld("Play", true, QVPNavigationController::kResetScores);
    QVScoreRecord& forest = scoreRecord("Forest");
    forest.coins.current = 5;
    // A checkpoint's coins too: a new play of the world starts its coins at 0.
    forest.coins.checkpointCounter().current = 5;
    forest.points.current = 3;
    forest.points.checkpointCounter().current = 2;
    scoreRecord("").distance.current = 10.0f;
    scoreRecord("").distance.checkpointCounter().current = 4.0f;

    // ensureScene creates the Forest scene and clears the pending kind. It asks the creator with
    // true because kResetScores was pending. Forest's coins go to 0, in the checkpoint too. Points
    // fall back to the checkpoint's 2, and the global distance falls back to its checkpoint's 4.
    ASSERT_NE(nav()->ensureScene(), nullptr);
    EXPECT_EQ(worldsAskedToResetScores, std::vector<bool>{true});
    EXPECT_EQ(nav()->pendingKind(), 0);
    EXPECT_EQ(forest.coins.current, 0);
    EXPECT_EQ(forest.coins.checkpoint->current, 0);
    EXPECT_EQ(forest.points.current, 2);
    EXPECT_EQ(scoreRecord("").distance.current, 4.0f);
    // A second ensureScene returns the same scene without calling the creator again.
    EXPECT_EQ(nav()->ensureScene(), nav()->ensureScene()) << "made once";
    EXPECT_EQ(worldsAskedToResetScores.size(), 1u);
}

TEST_F(Navigation, TheCurrentScoreRecordIsTheRunningWorlds) {
    auto ui = QVPScreenUiController::getInstance();
    // With no world running, the current record is the global one, keyed "".
    EXPECT_EQ(&currentScoreRecord(), &scoreRecord("")) << "no world runs";

    QVPScreenUiController::setWorldCreator([](const std::shared_ptr<QVModelScene>&) { return engine::Node::create(); });
    ui->navigateTo(named<QVModelScene>("Castle"));
    EXPECT_EQ(&currentScoreRecord(), &scoreRecord("Castle")) << "a 3D world runs";

    installWorldScenes();
    nav()->switchToUi("Begin", false);
    nav()->switchToWorld("Play", true, 0);
    // Switching to the 2D world alone changes nothing. Only ensureScene, which makes its scene,
    // makes Forest's record current, and dropScene hands the current record back to the 3D Castle.
    EXPECT_EQ(&currentScoreRecord(), &scoreRecord("Castle")) << "the 2D world has no scene yet";
    nav()->ensureScene();
    EXPECT_EQ(&currentScoreRecord(), &scoreRecord("Forest")) << "a 2D world runs";

    nav()->dropScene();
    EXPECT_EQ(&currentScoreRecord(), &scoreRecord("Castle"));
}

TEST_F(Navigation, AUiEntryMakesAUiScreenSceneTheEmptyOneTheLoadingScreen) {
    // save raises the settings' save depth; making the loading scene brings it back to 0.
    QVPGameplaySettings::getInstance()->save();
    // With only the initial empty history entry, ensureScene makes a loading screen, the child of
    // the scene with tag 0.
    engine::Scene* loading = nav()->ensureScene();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(QVPGameplaySettings::getInstance()->saveDepth(), 0);
    auto* loadingScreen = dynamic_cast<QVPScreenUi*>(nav()->currentScreen());
    ASSERT_NE(loadingScreen, nullptr);
    EXPECT_EQ(loadingScreen, loading->getChildByTag(0));
    EXPECT_TRUE(loadingScreen->isLoadingScreen());

    nav()->switchToUi("Begin", false);
    // A UI switch drops the current screen until ensureScene is called. ensureScene then builds
    // the Menu screen from the entry's key.
    EXPECT_EQ(nav()->currentScreen(), nullptr) << "a plain UI switch leaves the scene";
    nav()->ensureScene();
    auto* menu = dynamic_cast<QVPScreenUi*>(nav()->currentScreen());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isLoadingScreen());
    ASSERT_TRUE(menu->model());
    EXPECT_EQ(menu->model()->getKey(), "Menu");
}

TEST_F(Navigation, AWorldKeepsItsSceneWhenAUiScreenIsShownOverIt) {
    installWorldScenes();
    nav()->switchToUi("Begin", false);
    nav()->switchToWorld("Play", true, 0);
    // The world scene is made once; showing Pause over it and going back keep returning that same
    // scene.
    engine::Scene* world = nav()->ensureScene();
    ASSERT_NE(nav()->currentScreenScene(), nullptr);
    EXPECT_TRUE(nav()->switchToUi("Pause", false));
    EXPECT_EQ(nav()->ensureScene(), world);
    EXPECT_TRUE(nav()->back());
    EXPECT_EQ(nav()->ensureScene(), world);
}

TEST_F(Navigation, ASceneNeverRunLivesUntilTheNavigationDropsIt) {
    nav()->switchToUi("Begin", false);
    engine::Scene* scene = nav()->ensureScene();
    ASSERT_NE(scene, nullptr);
    // The extra retain lets the test read the count after the navigation lets go.
    scene->retain();  // to watch it
    // Draining the autorelease pool leaves two references: the navigation's and the test's.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    ASSERT_NE(nav()->currentScreen(), nullptr);
    EXPECT_EQ(nav()->currentScreen()->getParent(), scene);
    EXPECT_EQ(scene->getReferenceCount(), 2u);

    // Switching to Options drops the navigation's reference, leaving only the test's.
    nav()->switchToUi("Options", false);
    EXPECT_EQ(scene->getReferenceCount(), 1u) << "the navigation let go of it";
    scene->release();
}

TEST_F(Navigation, TheUiScreenControllerReplacingTheRunningSceneDropsTheNavigationsScene) {
    nav()->switchToUi("Begin", false);
    engine::Scene* scene = nav()->ensureScene();
    ASSERT_NE(scene, nullptr);
    // The screen controller replacing the running scene makes the navigation forget its screen,
    // while its history still holds Menu.
    QVPScreenUiController::getInstance()->navigateTo(named<QVModelScreen>("Options Screen"));
    EXPECT_EQ(nav()->currentScreen(), nullptr);
    EXPECT_EQ(nav()->uiHistory(), std::vector<std::string>{"Menu"}) << "the place in the graph stays";
}

TEST_F(Navigation, ALinkToANodeWithoutAScreenLeadsNowhere) {
    // Bare is a UI node with no screen child, linked from Menu under the port "Bare". The switch
    // to it fails, and the history stays {"Menu"}.
    auto bare = registered<QVNodeUI>("Bare");
    auto menu = named<QVNodeUI>("Menu");
    link(*menu, "Bare", *bare);
    nav()->switchToUi("Begin", false);
    EXPECT_FALSE(nav()->switchToUi("Bare", false));
    EXPECT_EQ(nav()->uiHistory(), std::vector<std::string>{"Menu"});
}
