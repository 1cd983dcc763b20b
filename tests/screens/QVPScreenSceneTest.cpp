/*
 * Tests the world screen's lifetime. This covers objects giving up their Box2D bodies before the
 * physics world goes, the services installed while a world exists, the accelerometer and
 * characters with no UI screen, and two worlds overlapping. It also covers the scene wrapper's
 * tag, background layers, flash and shake logging, and navigating into a world node and back.
 * WorldWatcher records at destruction whether its body was still in its world, and SwitchRunner is
 * a model-less asset flagged as a character.
 */
#include <gtest/gtest.h>

#include <vector>

#include "World2DTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/screens/QVNodeScene.h"
#include "screens/QVPScreenUi.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "objects/QVPObjectAccelerometer.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectBackgroundLayer.h"
#include "support/LogCapture.h"

namespace {

// An asset that checks, as it goes, that its body is still in its Box2D world.
class WorldWatcher : public QVPObjectAsset {
public:
    static WorldWatcher* create(std::vector<bool>* bodyFound) {
        auto* watcher = new WorldWatcher(bodyFound);
        watcher->autorelease();
        return watcher;
    }
    // An object that outlived its world has given its body back and has no world left to check.
    ~WorldWatcher() override {
        bool found = !physicsWorld() && !body();
        // The outer loop runs at most once and acts as an if. The inner loop scans the world's
        // body list and stops as soon as this object's body is found.
        for (b2World* world = physicsWorld(); world && !found; world = nullptr)
            for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) found |= body == this->body();
        bodyFound->push_back(found);
    }

private:
    // The vector is not owned, so it must outlive every watcher that writes to it.
    explicit WorldWatcher(std::vector<bool>* bodyFound) : QVPObjectAsset(nullptr), bodyFound(bodyFound) {}
    std::vector<bool>* bodyFound;
};

class SwitchRunner : public QVPObjectAsset {
public:
    static SwitchRunner* create() {
        auto* runner = new SwitchRunner();
        runner->autorelease();
        return runner;
    }

private:
    SwitchRunner() : QVPObjectAsset(nullptr) { setTypeFlags(kCharacter); }
};

class ScreenSceneWorld : public World2DTest {};

}  // namespace

// Clearing the pool leaves the camera as the only holder of the three watchers. Releasing the
// world therefore destroys them while their bodies are still in the Box2D world, and each records
// true.
TEST_F(ScreenSceneWorld, ObjectsGoBeforeTheirBox2DWorldWhenTheWorldEnds) {
    std::vector<bool> bodyFound;
    makeWorld();
    for (int i = 0; i < 3; ++i) {
        WorldWatcher* watcher = WorldWatcher::create(&bodyFound);
        b2BodyDef definition;
        watcher->setBody(world->getPhysicsWorld()->CreateBody(&definition));
        watcher->initPhysics(world->getPhysicsWorld(), false);
        world->gameFieldCamera()->addChild(watcher);
    }
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    LogCapture log;
    world->release();
    world = nullptr;
    EXPECT_EQ(bodyFound, std::vector<bool>(3, true));
    EXPECT_TRUE(log.contains("QVPScreenScene - deallocated"));
}

// The extra retain keeps the watcher alive past the world. The world must strip its body and world
// pointers while it still exists, so the later release finds both null.
TEST_F(ScreenSceneWorld, AnObjectHeldBeyondItsWorldGivesItsBodyBackWhileTheWorldIsWhole) {
    std::vector<bool> bodyFound;
    makeWorld();
    WorldWatcher* held = WorldWatcher::create(&bodyFound);
    b2BodyDef definition;
    held->setBody(world->getPhysicsWorld()->CreateBody(&definition));
    held->initPhysics(world->getPhysicsWorld(), false);
    world->gameFieldCamera()->addChild(held);
    held->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    world->release();
    world = nullptr;
    EXPECT_EQ(held->body(), nullptr);
    EXPECT_EQ(held->physicsWorld(), nullptr);
    held->release();
    EXPECT_EQ(bodyFound, std::vector<bool>{true});
}

// While the world exists, the current services point at its camera and physics world, and its
// world node sits at the window's centre. Once it is released, the services stop running.
TEST_F(ScreenSceneWorld, TheWorldRunsOnItsModelWithItsServicesInstalledWhileItLasts) {
    makeWorld();
    EXPECT_EQ(world->model(), field);
    const QVPWorldServices& services = QVPWorldServices::current();
    EXPECT_EQ(services.gameFieldCamera, world->gameFieldCamera());
    EXPECT_EQ(services.physicsWorld, world->getPhysicsWorld());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(world->worldNode()->getPosition(), engine::Vec2(window.width / 2, window.height / 2));
    EXPECT_EQ(world->uiScreen(), nullptr) << "no UI node leads from the world";
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    world->release();
    world = nullptr;
    EXPECT_FALSE(QVPWorldServices::current().isRunning());
}

// A world with no UI screen clears the accelerometer's model and reports active characters even
// though none was added.
TEST_F(ScreenSceneWorld, AWorldWithoutAUiScreenRunsTheAccelerometerWithoutAModel) {
    QVPObjectAccelerometer::getInstance()->setModel(registered<QVModelObjectAccelerometer>("Tilt"));
    QVPInputController::getInstance()->setNoCharacterYet(false);
    makeWorld();
    EXPECT_EQ(world->uiScreen(), nullptr);
    EXPECT_EQ(QVPObjectAccelerometer::getInstance()->model(), nullptr) << "no screen's model steers it";
    EXPECT_TRUE(QVPInputController::getInstance()->hasActiveCharacters()) << "the world counts as having a character";
    QVPObjectAccelerometer::destroyShared();
}

// The first world exits after the second has entered, so the services and the character list must
// stay with the second world until that world exits.
TEST_F(ScreenSceneWorld, ALaterWorldKeepsItsServicesAndCharactersWhenAnEarlierOneGoes) {
    makeWorld();
    QVPScreenScene* first = world;
    first->onEnter();
    world = QVPScreenScene::create();
    world->retain();
    world->onEnter();
    SwitchRunner* runner = SwitchRunner::create();
    runner->retain();
    QVPInputController::getInstance()->addCharacter(runner);
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    first->onExit();
    first->release();
    EXPECT_EQ(QVPWorldServices::current().gameFieldCamera, world->gameFieldCamera());
    EXPECT_EQ(QVPInputController::getInstance()->getCharacters().size(), 1u);
    world->onExit();
    world->release();
    world = nullptr;
    EXPECT_TRUE(QVPInputController::getInstance()->getCharacters().empty()) << "the world that reset it empties it";
    runner->release();
}

// createInScene wraps a new world in a scene as the child tagged kScreenTag.
TEST_F(ScreenSceneWorld, ItsSceneHoldsTheWorldTaggedZero) {
    QVPNavigationController::getInstance()->enterWorld("Field", QVPNavigationController::kRestoreScores);
    engine::Scene* scene = QVPScreenScene::createInScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<QVPScreenScene*>(scene->getChildByTag(QVPScreenScene::kScreenTag)), nullptr);
}

// The x scale of 0 is raised to 0.1 and written back to the model. The hidden background gets no
// layer, so one layer is made, under the camera.
TEST_F(ScreenSceneWorld, BackgroundLayersAreMadeWithoutScalesOfZeroOrBelow) {
    auto background = registered<QVModelObjectBackground>("Hills");
    background->setScale({0.0f, 2.0f});
    field->appendChild(background);
    auto hidden = registered<QVModelObjectBackground>("Hidden");
    hidden->hiddenAttribute()->setValue(true, true);
    field->appendChild(hidden);
    makeWorld();
    ASSERT_EQ(world->backgroundLayers().size(), 1u);
    EXPECT_EQ(background->scaleAttribute()->value(), engine::Vec2(0.1f, 2.0f));
    EXPECT_EQ(world->backgroundLayers().front()->getParent(), world->gameFieldCamera());
}

TEST_F(ScreenSceneWorld, FlashAndShakeAreLogged) {
    makeWorld();
    LogCapture log;
    world->flash(0.5f);
    world->shake(0.25f);
    EXPECT_TRUE(log.contains("[QVPScreenScene] - flash: 0.500000"));
    EXPECT_TRUE(log.contains("[QVPScreenScene] - shake: 0.250000"));
}

// After navigating to the node that holds the field, the world runs in place of any UI, leaves the
// screen history empty and sets the world name. back() ends the world, clears the name and returns
// to the menu. The creator is reset so later tests start without it.
TEST_F(ScreenSceneWorld, AWorldNodeRunsItsWorldInPlaceOfTheScreensAndBackEndsIt) {
    auto menu = addScreen("Menu", "Menu");
    auto node = registered<QVNodeScene>("Field Node");
    node->appendChild(field);
    QVPScreenScene::installWorldSceneCreator();
    QVPScreenUiController* screens = QVPScreenUiController::getInstance();
    screens->navigateTo(menu);
    frames(1);
    EXPECT_EQ(screens->navigateTo(node), node);
    frames(2);
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    EXPECT_TRUE(screens->isWorld2DRunning());
    EXPECT_EQ(screens->currentUi(), nullptr);
    EXPECT_TRUE(screens->history().empty());
    EXPECT_EQ(navigation->worldName(), "Field");
    auto* running = dynamic_cast<QVPScreenScene*>(QVPScreen::runningScreenScene());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(navigation->currentScreenScene(), running);
    EXPECT_EQ(running->model(), field);
    screens->back();
    frames(2);
    EXPECT_FALSE(screens->isWorld2DRunning());
    EXPECT_TRUE(navigation->worldName().empty());
    ASSERT_NE(screens->currentUi(), nullptr);
    EXPECT_EQ(screens->currentUi()->model(), menu);
    QVPNavigationController::setWorldSceneCreator(nullptr);
}
