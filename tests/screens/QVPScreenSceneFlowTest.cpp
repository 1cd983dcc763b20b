/*
 * Tests drive a 2D world scene through the UI screen controller and check pausing, going back,
 * restarts, lives, scores, sounds, key input and per-game offers. The WorldFlow fixture puts the
 * world field in a scene node and wires that node's UI port to a HUD screen. The HUD's "Pause" and
 * "Shop" output ports lead to two further UI screens. run() navigates to the node, advances one
 * frame and keeps the resulting QVPScreenScene in `running`. Tests then read two results: the
 * navigation controller's current UI key, and the key of the UI screen the scene actually shows.
 * These two can differ.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Mp3Writer.h"
#include "World2DTestSupport.h"
#include "app/QVCheckpointRecord.h"
#include "app/QVGraphicsUtils.h"
#include "app/QVScoreRecord.h"
#include "app/QVSound.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/KeyCode.h"
#include "components/QVComponent.h"
#include "model/QVAttribute.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVLockStateTable.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelSound.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPAppScreens.h"
#include "screens/QVPScreenUi.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

// The world "Field" on a node whose "UI" port shows the "HUD"; the HUD's node
// leads through "Pause" to a pause screen and through "Shop" to a shop. The
// world runs through the UI screen controller, as a game reaches it.
class WorldFlow : public World2DTest {
protected:
    // When the base fixture skips, nothing is built. Otherwise the order matters: the field goes
    // into the scene node, the HUD screen is taken before any port is made, and the creator is
    // installed after the whole graph exists.
    void SetUp() override {
        World2DTest::SetUp();
        if (IsSkipped()) return;
        node = registered<QVNodeScene>("Field Node");
        node->appendChild(field);
        auto hud = uiNode("HUD");
        // uiNode appended exactly one screen, so the front child is the HUD's screen model; tests
        // add buttons to it or tune its close animation.
        hudScreen = modelCast<QVModelScreen>(hud->children().front());
        // Connecting the scene node's UI port to the HUD's Load attribute makes the HUD the UI
        // that shows when the world starts.
        node->uiPort()->connect(hud->attribute("Load"), true);
        link(*hud, "Pause", *uiNode("Paused"));
        link(*hud, "Shop", *uiNode("Shop"));
        QVPScreenScene::installWorldSceneCreator();
    }

    void TearDown() override {
        // Undoes SetUp's creator and empties the score and checkpoint tables that some tests fill,
        // before the base fixture tears down.
        QVPNavigationController::setWorldSceneCreator(nullptr);
        scoreTable().clear();
        checkpointTable().clear();
        World2DTest::TearDown();
    }

    // Registers a UI node named key + " Node" holding one screen built from key for both
    // arguments. The name that registeredScreen() matches and the key that shownUi() reports are
    // therefore the same string, e.g. "Paused".
    std::shared_ptr<QVNodeUI> uiNode(const std::string& key) {
        auto ui = registered<QVNodeUI>(key + " Node");
        ui->appendChild(addScreen(key, key));
        return ui;
    }

    // Creates an attribute named port on from, marks it as an output port and connects it to the
    // Load attribute of to. A button or request naming port on from's screen then leads to to's
    // screen.
    static void link(QVModel& from, const std::string& port, QVModel& to) {
        auto* out = new QVAttribute(port, &from);
        out->setPortType(QVBaseAttribute::kOutputPort, true);
        out->connect(to.attribute("Load"), true);
    }

    // Advancing one frame lets the navigation build the scene and make it the running screen
    // scene. The dynamic_cast yields nullptr when the running screen is no QVPScreenScene, which
    // tests assert against. Calling run() again re-enters the world afresh.
    QVPScreenScene* run() {
        QVPScreenUiController::getInstance()->navigateTo(node);
        frames(1);
        running = dynamic_cast<QVPScreenScene*>(QVPScreen::runningScreenScene());
        return running;
    }

    // The key the navigation controller holds as current; it can name a screen that shownUi() does
    // not show.
    std::string uiKey() const { return QVPNavigationController::getInstance()->currentUiKey(); }
    // The registered screen model of that name.
    std::shared_ptr<QVModelScreen> registeredScreen(const std::string& name) const {
        // Linear search over the controller's screen models; returns the first with that name, or
        // nullptr.
        for (const auto& screen : controller->getModels<QVModelScreen>())
            if (screen->name() == name) return screen;
        return nullptr;
    }
    // The name of the screen's highlighted button, empty when none is.
    static std::string highlighted(const QVPScreen& screen) {
        // Only nodes that are MenuItems count; with several selected, the first in the map's
        // iteration order wins.
        for (const auto& [model, node] : screen.objectNodes())
            if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isSelected()) return model->name();
        return "";
    }
    // A key pressed and released as the window delivers it.
    static void tapKey(engine::KeyCode code) {
        // Press first, then release, each sent through the director's dispatcher, so handlers
        // acting on either edge see both.
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(code, pressed);
            engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        }
    }
    std::string shownUi() const {
        // Empty when the scene has no UI screen or that screen has no model.
        return running->uiScreen() && running->uiScreen()->model() ? running->uiScreen()->model()->getKey() : "";
    }

    // A character with that many lives, placed in the section.
    void addCharacter(QVModel& section, float lives) {
        // The asset gets a 40 x 60 collision shape and a health component whose Lives value the
        // caller chooses; with 3.0f the input controller reports 3 remaining lives after entering.
        auto asset = QVModel::makeModel<QVModelAssetCharacter>("Runner");
        asset->ensureCollisionShape({40, 60}, engine::Vec2::ZERO);
        auto health = QVModelComponentHealth::create();
        health->attributeAs<QVAttributeFloat>("Lives")->setValue(lives, true);
        asset->appendChild(health);
        // The character is its own registered model that points at the asset; it is placed at
        // (300, 200) in the section.
        auto character = registered<QVModelObjectAssetCharacter>("Runner");
        character->setAsset(asset);
        character->setPosition({300, 200});
        section.appendChild(character);
    }

    // Scene node that run() navigates to; it holds the base fixture's field.
    std::shared_ptr<QVNodeScene> node;
    // The HUD's screen model, used to add buttons or set its close animation frames.
    std::shared_ptr<QVModelScreen> hudScreen;
    // Set by each run(); stays nullptr until then.
    QVPScreenScene* running = nullptr;
};

}  // namespace

TEST_F(WorldFlow, ThePauseButtonFollowsThePortItsModelNamesOrPause) {
    addSection("A");
    auto shopButton = registered<QVModelObjectButton>("Shop");
    struct Case {
        std::shared_ptr<QVModelObjectButton> model;
        const char* shown;
    };
    // Three cases: no button, a button whose model has an empty name, and a button named "Shop".
    // The first two fall back to the Paused screen, the third follows the HUD's Shop port. Each
    // case starts a fresh run().
    const Case cases[] = {{nullptr, "Paused"}, {registered<QVModelObjectButton>(""), "Paused"}, {shopButton, "Shop"}};
    for (const Case& c : cases) {
        ASSERT_NE(run(), nullptr);
        EXPECT_EQ(shownUi(), "HUD");
        QVPObjectButton* button = nullptr;
        // Only a case with a model gets a real button, backed by a transparent 100 x 100 sprite;
        // otherwise onPauseButton receives nullptr.
        if (c.model)
            button = QVPObjectButton::createWithSprites(
                createSolidColorSprite({100, 100}, engine::Color4B(0, 0, 0, 0)), nullptr, nullptr);
        if (button) button->setModel(c.model);
        running->onPauseButton(button);
        EXPECT_TRUE(running->isPaused()) << c.shown;
        EXPECT_EQ(uiKey(), c.shown);
        EXPECT_EQ(shownUi(), c.shown);
        // Whichever screen replaced the HUD sits at the z-order the scene reserves for its UI
        // screen.
        EXPECT_EQ(running->uiScreen()->getLocalZOrder(), QVPScreenScene::kUiZOrder);
    }
}

// The HUD's own pause button pauses the 2D world under it, as the back key
// does when it finds that button, and follows the port its name gives.
TEST_F(WorldFlow, TheHudsPauseButtonPausesTheWorldUnderIt) {
    addSection("A");
    addButton(*hudScreen, "Pause", "kPauseButton");
    ASSERT_NE(run(), nullptr);
    ASSERT_EQ(shownUi(), "HUD");
    QVPObjectButton* button = running->uiScreen()->findButton("kPauseButton");
    ASSERT_NE(button, nullptr);
    // Activates the button as a click would; 30 frames let the HUD's close and the navigation
    // finish before anything is checked.
    button->activate();
    frames(30);
    EXPECT_TRUE(running->isPaused());
    EXPECT_EQ(uiKey(), "Paused");
    EXPECT_EQ(shownUi(), "Paused");
    // Back from Paused returns to the HUD and ends the pause.
    running->onKeyBack();
    EXPECT_FALSE(running->isPaused()) << "back at the HUD";
    EXPECT_EQ(shownUi(), "HUD");
}

// The HUD closes before the world pauses; a script that removes the pause
// button meanwhile leaves the pause to go on by the button's model.
TEST_F(WorldFlow, ThePauseGoesOnWhenItsButtonIsRemovedWhileTheHudCloses) {
    addSection("A");
    // Six close frames keep the HUD in kClosing right after activate, so the pause waits for
    // runPendingAfterAnimation.
    hudScreen->attributeAs<QVAttributeInt>("Close Animation Frames")->setValue(6, true);
    auto pause = addButton(*hudScreen, "Pause", "kPauseButton");
    ASSERT_NE(run(), nullptr);
    QVPScreenUi* hud = running->uiScreen();
    hud->findButton("kPauseButton")->activate();
    ASSERT_EQ(hud->animationState(), QVPScreen::kClosing);
    // retain/release keeps the HUD alive while its button is removed and the current autorelease
    // pool is drained, as a script acting between the two steps could do.
    hud->retain();
    hud->removeObject(pause);
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // Runs what activate deferred until the close ended; it must reach Paused through the button's
    // model alone, since the button object has been removed.
    hud->runPendingAfterAnimation();
    hud->release();
    EXPECT_TRUE(running->isPaused());
    EXPECT_EQ(shownUi(), "Paused");
}

// A click goes to the world's own button while the world plays; paused
// behind its pause screen, the world takes none, however it is drawn.
TEST_F(WorldFlow, APausedWorldsButtonsTakeNoClicks) {
    addSection("A");
    // A button in the world's own field at (300, 500), where the clicks below land.
    addButton(*field, "Onward", "", {300, 500});
    ASSERT_NE(run(), nullptr);
    int pressed = 0;
    // Finds the world's node for the Onward model and counts its presses through the callback.
    for (const auto& [model, node] : running->objectNodes())
        if (auto* button = dynamic_cast<QVPObjectButton*>(node); button && model->name() == "Onward")
            button->setCallback([&pressed](engine::Ref*) { ++pressed; });
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A mouse down and up at the button's spot, sent through the dispatcher like a real click.
    auto click = [&] {
        dispatcher->mouseDown(0, {300, 500});
        dispatcher->mouseUp(0, {300, 500});
    };
    click();
    EXPECT_EQ(pressed, 1) << "the playing world's button";
    // A null button pauses through the default Paused port.
    running->onPauseButton(nullptr);
    ASSERT_TRUE(running->isPaused());
    click();
    EXPECT_EQ(pressed, 1) << "paused";
    running->onKeyBack();
    ASSERT_FALSE(running->isPaused());
    click();
    EXPECT_EQ(pressed, 2) << "playing again";
}

TEST_F(WorldFlow, GoingBackToTheHudEndsThePauseAndAScreenNeverShownKeepsIt) {
    addSection("A");
    ASSERT_NE(run(), nullptr);
    // Pausing makes Paused the current key while the scene still shows the HUD it started with.
    running->onPauseButton(nullptr);
    ASSERT_EQ(uiKey(), "Paused");
    EXPECT_TRUE(running->isPaused()) << "the screen in front was never shown over this world";
    // Back from Paused turns the key back to HUD and ends the pause.
    running->onKeyBack();
    EXPECT_EQ(uiKey(), "HUD");
    EXPECT_FALSE(running->isPaused()) << "back at the HUD shown when the world started";
    EXPECT_EQ(shownUi(), "HUD");
}

TEST_F(WorldFlow, ThePauseHoldsTheWorldsSoundsAndGoingBackResumesThem) {
    // Enters a temporary directory and writes a half-second 440 Hz tone under data/sounds there,
    // at the path the sound model reports.
    TempDirectory folder{{.enter = true}};
    std::filesystem::create_directories("data/sounds");
    auto tone = QVModel::makeModel<QVModelSound>("");
    Mp3Writer::writeTone(tone->soundPath(), 0.5, 440.0);
    addSection("A");
    ASSERT_NE(run(), nullptr);
    {
        // Two sounds on the same tone, one owned by the world and one general. The block ends them
        // before the audio engine shuts down.
        QVSound world(tone, QVSound::kOwnerWorld), general(tone, QVSound::kOwnerGeneral);
        world.play(true, false);
        general.play(true, false);
        ASSERT_EQ(world.state(), QVSound::kPlaying);
        running->onPauseButton(nullptr);
        EXPECT_EQ(world.state(), QVSound::kPaused);
        EXPECT_EQ(general.state(), QVSound::kPlaying) << "only the world's own sounds wait";
        running->onKeyBack();
        EXPECT_EQ(world.state(), QVSound::kPlaying);
    }
    // Ending the audio engine and draining the main thread queue after the sounds are gone lets
    // queued audio work finish inside this test.
    engine::AudioEngine::end();
    engine::MainThreadQueue::drain();
}

TEST_F(WorldFlow, APressDuringTheEndingDoesNothingAndBackRestarts) {
    addSection("A");
    ASSERT_NE(run(), nullptr);
    // No character with lives is placed, so setEnding leaves the scene ending and the HUD no
    // longer interactive.
    running->setEnding(true);
    ASSERT_TRUE(running->isEnding());
    EXPECT_FALSE(running->uiScreen()->isInteractive());
    // A pause press while ending changes neither the pause nor the UI key.
    running->onPauseButton(nullptr);
    EXPECT_FALSE(running->isPaused());
    EXPECT_EQ(uiKey(), "HUD");
    LogCapture log;
    // Back during the ending is logged and, one frame later, has run the UI screen's restart,
    // which clears the ending.
    running->onKeyBack();
    EXPECT_TRUE(log.contains("[QVPScreenScene] - key back clicked"));
    frames(1);
    EXPECT_FALSE(running->isEnding()) << "the UI screen's restart ran";
}

TEST_F(WorldFlow, ThreeLivesGiveTwoRestartsThenTheEnding) {
    auto section = addSection("A");
    addCharacter(*section, 3.0f);
    ASSERT_NE(run(), nullptr);
    auto health = QVPInputController::getInstance()->getCharacterHealthModel();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->getRemainingLives(), 3) << "filled on entering";
    struct Death {
        int livesLeft;
        int request;
        bool ending;
    };
    // Each row gives the lives left, the pending request and the ending flag read right after
    // setEnding. From 3 lives, the first two deaths leave 2 and 1 and queue request 4 for a
    // restart. The third reaches 0, queues nothing and ends the game.
    const Death deaths[] = {{2, 4, false}, {1, 4, false}, {0, 0, true}};
    for (const Death& d : deaths) {
        // setEnding(true) stands in for the character's death here.
        running->setEnding(true);
        EXPECT_EQ(health->getRemainingLives(), d.livesLeft);
        EXPECT_EQ(running->pendingRequest(), d.request);
        EXPECT_EQ(running->isEnding(), d.ending);
        // One frame handles the queued request, clears it and rebuilds the characters.
        frames(1);
        EXPECT_EQ(running->pendingRequest(), 0);
        EXPECT_FALSE(QVPInputController::getInstance()->getCharacters().empty()) << "characters after each restart";
    }
    // Handling the first-UI request directly refills lives from 0 to 3 and ends the ending.
    running->handleRequest(QVPScreenScene::kRequestFirstUi);
    EXPECT_EQ(health->getRemainingLives(), 3) << "lives at 0 are refilled by a restart";
    EXPECT_FALSE(running->isEnding());
}

TEST_F(WorldFlow, ALostLifeWaitingForTheHudToCloseCostsOneLife) {
    auto section = addSection("A");
    addCharacter(*section, 3.0f);
    // Thirty close frames keep the HUD in its close animation across both setEnding calls below.
    hudScreen->attributeAs<QVAttributeInt>("Close Animation Frames")->setValue(30, true);
    ASSERT_NE(run(), nullptr);
    auto health = QVPInputController::getInstance()->getCharacterHealthModel();
    ASSERT_NE(health, nullptr);
    // Two calls in a row take a single life, 3 to 2. The restart is held back until the HUD has
    // closed.
    running->setEnding(true);
    running->setEnding(true);
    EXPECT_EQ(health->getRemainingLives(), 2) << "the count-down asks again every frame";
    EXPECT_EQ(running->pendingRequest(), 0) << "the HUD is still closing";
    // Ending the HUD's close runs the deferred step, which queues the first-UI request.
    running->uiScreen()->runPendingAfterAnimation();
    EXPECT_EQ(running->pendingRequest(), QVPScreenScene::kRequestFirstUi);
}

TEST_F(WorldFlow, ARestartWithScoreResetTakesTheRunOutAndClearsTheCheckpoint) {
    addSection("A");
    ASSERT_NE(run(), nullptr);
    QVScoreRecord& global = scoreRecord("");
    QVScoreRecord& world = scoreRecord("Field");
    // Worked numbers: the global points snapshot is 50 and current is 70; the world's points are
    // 30, snapshotted. A reset gives global 50 - 30 = 20. Coins 4 - 9 stop at 0. The world's own
    // counters go to 0.
    global.points.current = 50;
    global.snapshot();
    global.points.current = 70;
    world.points.current = 30;
    world.snapshot();
    global.coins.current = 4;
    world.coins.current = 9;
    // A checkpoint for Field at (400, 100) with object id 5; a reset zeroes its position and sets
    // objectId to -1.
    checkpointRecord("Field") = {{400, 100}, {-400, 0}, 1000.0f, 5};

    // Request 0 also leaves the checkpoint in place.
    running->handleRequest(0);
    EXPECT_EQ(global.points.current, 70) << "0 does nothing";
    EXPECT_EQ(checkpointRecord("Field").position, engine::Vec2(400, 100));

    running->handleRequest(QVPScreenScene::kRequestResetScores);
    EXPECT_EQ(checkpointRecord("Field").position, engine::Vec2::ZERO);
    EXPECT_EQ(checkpointRecord("Field").objectId, -1);
    EXPECT_EQ(global.points.current, 20) << "the snapshot 50 less the world's 30";
    EXPECT_EQ(global.coins.current, 0) << "never below 0";
    EXPECT_EQ(world.points.current, 0);
    EXPECT_EQ(world.points.checkpointCounter().current, 0);
    // The global checkpoint counter takes the new current value 20, so a later checkpoint restart
    // starts from it.
    EXPECT_EQ(global.points.checkpointCounter().current, 20);
}

TEST_F(WorldFlow, KeysDriveTheInputActionsAndFaceButtonsOnlyPress) {
    addSection("A");
    ASSERT_NE(run(), nullptr);
    QVPInputController* input = QVPInputController::getInstance();
    std::vector<std::string> heard;
    std::vector<QVComponent*> targets;
    // One listener per action 1 to 5, each on its own component target, recording the action's
    // number.
    for (int action = 1; action <= 5; ++action) {
        targets.push_back(new QVComponent());
        input->addKeyListener(action, targets.back(),
                              [&heard, action](engine::Node*) { heard.push_back(std::to_string(action)); }, 0);
    }
    struct Case {
        int keyCode;
        std::vector<std::string> down, up;
    };
    // Each row gives a key code and the actions heard on press and on release. The first five
    // codes fire one action on both edges. The next three fire action 5 on press only. The last
    // two fire nothing.
    const Case cases[] = {{19, {"1"}, {"1"}}, {20, {"2"}, {"2"}}, {21, {"4"}, {"4"}}, {22, {"3"}, {"3"}},
                          {23, {"5"}, {"5"}}, {96, {"5"}, {}},    {99, {"5"}, {}},    {100, {"5"}, {}},
                          {97, {}, {}},       {124, {}, {}}};
    for (const Case& c : cases) {
        heard.clear();
        running->onKeyDown(c.keyCode);
        EXPECT_EQ(heard, c.down) << c.keyCode;
        heard.clear();
        running->onKeyUp(c.keyCode);
        EXPECT_EQ(heard, c.up) << c.keyCode;
    }
    // Each listener is removed by its target before that target is deleted.
    for (QVComponent* target : targets) {
        input->removeKeyListener(target);
        delete target;
    }
}

// The pause screen over a 2D world is a menu: the arrows move its highlight
// and Enter presses it, as over a paused 3D world; while the world plays they are the game's.
TEST_F(WorldFlow, ArrowsAndEnterWorkThePauseScreensHighlight) {
    using engine::KeyCode;
    addSection("A");
    auto paused = registeredScreen("Paused");
    // Resume above Quit in the pause screen. The HUD button sits between them but belongs to the
    // HUD, so it is not among the pause screen's choices.
    addButton(*paused, "Resume", "", {568, 400});
    addButton(*paused, "Quit", "", {568, 200});
    addButton(*hudScreen, "Hud Button", "", {568, 320});
    ASSERT_NE(run(), nullptr);
    tapKey(KeyCode::DownArrow);
    EXPECT_EQ(highlighted(*running->uiScreen()), "") << "the playing world keeps the arrows";
    running->onPauseButton(nullptr);
    ASSERT_EQ(shownUi(), "Paused");
    std::vector<std::string> pressed;
    // Replaces each pause button's callback so that Enter's press records the button's model name.
    for (const auto& [model, node] : running->uiScreen()->objectNodes())
        if (auto* button = dynamic_cast<QVPObjectButton*>(node))
            button->setCallback([&pressed, name = model->name()](engine::Ref*) { pressed.push_back(name); });
    // From the starting highlight, Down lands on Quit, Up returns to Resume, and Enter presses
    // Resume alone.
    tapKey(KeyCode::DownArrow);
    EXPECT_EQ(highlighted(*running->uiScreen()), "Quit");
    tapKey(KeyCode::UpArrow);
    EXPECT_EQ(highlighted(*running->uiScreen()), "Resume");
    tapKey(KeyCode::Enter);
    EXPECT_EQ(pressed, std::vector<std::string>{"Resume"});
}

TEST_F(WorldFlow, TheGeneralSettingsKeyBindingsDriveTheirActionsOnce) {
    using engine::KeyCode;
    // release() at the end of the test pairs with this shared instance, so the rebindings made
    // below go with it.
    auto settings = QVModelGeneralSettings::shared();
    addSection("A");
    ASSERT_NE(run(), nullptr);
    QVPInputController* input = QVPInputController::getInstance();
    std::vector<int> heard;
    std::vector<QVComponent*> targets;
    // Ten actions, each with its own target, recording the action number.
    for (int action = 1; action <= 10; ++action) {
        targets.push_back(new QVComponent());
        input->addKeyListener(action, targets.back(), [&heard, action](engine::Node*) { heard.push_back(action); }, 0);
    }
    struct Case {
        const char* rebound;  // a binding moved to Delete first, which the fixed table already maps to the jump
        KeyCode key;
        std::vector<int> actions;
    };
    // By default the arrows, J, comma, period, space, X and Z give actions 1 to 10 in that order,
    // and A gives none. Rebindings accumulate. Jump on Delete gives 5 once. Adding Shoot there
    // gives 5 and 8. Moving Move Up away leaves Up Arrow silent.
    const Case cases[] = {
        {nullptr, KeyCode::UpArrow, {1}},    {nullptr, KeyCode::DownArrow, {2}},  {nullptr, KeyCode::RightArrow, {3}},
        {nullptr, KeyCode::LeftArrow, {4}},  {nullptr, KeyCode::J, {5}},          {nullptr, KeyCode::Comma, {6}},
        {nullptr, KeyCode::Period, {7}},     {nullptr, KeyCode::Space, {8}},      {nullptr, KeyCode::X, {9}},
        {nullptr, KeyCode::Z, {10}},         {nullptr, KeyCode::A, {}},           {"Jump Key", KeyCode::Delete, {5}},
        {"Shoot Key", KeyCode::Delete, {5, 8}}, {"Move Up Key", KeyCode::UpArrow, {}},
    };
    for (const Case& c : cases) {
        // A rebinding is set before its key is tried and stays for the later cases.
        if (c.rebound) settings->attributeAs<QVAttributeKey>(c.rebound)->setValue(0x01000007, true);
        heard.clear();
        running->onKeyDown(static_cast<int>(c.key));
        EXPECT_EQ(heard, c.actions) << static_cast<int>(c.key);
        heard.clear();
        running->onKeyUp(static_cast<int>(c.key));
        EXPECT_EQ(heard, c.actions) << static_cast<int>(c.key);
    }
    for (QVComponent* target : targets) {
        input->removeKeyListener(target);
        delete target;
    }
    QVModelGeneralSettings::release();
}

TEST_F(WorldFlow, ARestartFromThePauseScreenLeavesTheWorldRunning) {
    addSection("A");
    ASSERT_NE(run(), nullptr);
    running->onPauseButton(nullptr);
    ASSERT_TRUE(running->isPaused());
    // Restarting from the pause screen; two frames let the restart settle, leaving the world
    // playing with the HUD shown.
    running->uiScreen()->restartWorld(nullptr);
    frames(2);
    EXPECT_FALSE(running->isPaused());
    EXPECT_EQ(uiKey(), "HUD");
    EXPECT_EQ(shownUi(), "HUD");
}

TEST_F(WorldFlow, TheWindowLeavingPausesTheRunningWorldOnce) {
    addSection("A");
    ASSERT_NE(run(), nullptr);
    LogCapture log;
    // A temporary QVPAppScreens asks the running world to pause, as when the window is left; the
    // world shows Paused and the request is logged.
    QVPAppScreens().pauseRunningWorld();
    EXPECT_TRUE(running->isPaused());
    EXPECT_EQ(uiKey(), "Paused");
    EXPECT_TRUE(log.contains("[QVPAppDelegate] send game to pause"));
}

// A remembered switch is forgotten whenever a game starts over or ends; a
// per-game offer is sold again only by the restarts that reset the scores.
TEST_F(WorldFlow, RestartsAndTheGameOverForgetSwitchesAndScoreResetsReopenPerGameOffers) {
    addSection("A");
    auto offer = registered<QVModelObjectButtonPurchase>("Extra Life");
    // Marks the offer as bought once per game, the kind a score reset may lock again.
    offer->attributeAs<QVAttributeStringList>("One Time Purchase")->setValue("kPerGamePurchase", true);
    auto sound = registered<QVModelObjectButton>("Sound Switch");
    struct Case {
        const char* name;
        std::function<void(QVPScreenScene&)> act;
        bool offerBack;
    };
    // Every case empties the remembered switches; only the score-reset restart and the restart
    // button lock the offer again.
    const Case cases[] = {
        {"restart with score reset", [](QVPScreenScene& w) { w.handleRequest(QVPScreenScene::kRequestResetScores); }, true},
        {"lost-life restart", [](QVPScreenScene& w) { w.handleRequest(QVPScreenScene::kRequestFirstUi); }, false},
        {"game over", [](QVPScreenScene& w) { w.setEnding(true); }, false},
        {"restart button", [](QVPScreenScene& w) { w.onRestartButton(nullptr); }, true},
        {"restart from the checkpoint",
         [](QVPScreenScene& w) {
             // A checkpoint restart waits for the UI screen's animation; running the pending step
             // completes it within the case.
             w.uiScreen()->restartFromCheckpoint(nullptr);
             w.uiScreen()->runPendingAfterAnimation();
         },
         false},
        {"the world entered again", [this](QVPScreenScene&) { run(); }, false},
    };
    // Each case starts a fresh run, remembers a switch and unlocks the offer before it acts.
    for (const Case& c : cases) {
        ASSERT_NE(run(), nullptr) << c.name;
        switchStates()[sound] = false;
        lockStateOf(offer->name()) = QVLockStateTable::kUnlocked;
        c.act(*running);
        EXPECT_TRUE(switchStates().empty()) << c.name;
        EXPECT_EQ(lockStateOf(offer->name()) == QVLockStateTable::kLocked, c.offerBack) << c.name;
    }
}
