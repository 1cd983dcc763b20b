#include <gtest/gtest.h>

#include <vector>

#include "WorldTestSupport.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/screens/QVNodeScene.h"
#include "screens/QVPScreenUi.h"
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
    ~WorldWatcher() override {
        bool found = false;
        for (b2Body* body = physicsWorld()->GetBodyList(); body; body = body->GetNext()) found |= body == this->body();
        bodyFound->push_back(found);
    }

private:
    explicit WorldWatcher(std::vector<bool>* bodyFound) : QVPObjectAsset(nullptr), bodyFound(bodyFound) {}
    std::vector<bool>* bodyFound;
};

class Runner : public QVPObjectAsset {
public:
    static Runner* create() {
        auto* runner = new Runner();
        runner->autorelease();
        return runner;
    }

private:
    Runner() : QVPObjectAsset(nullptr) { setTypeFlags(kCharacter); }
};

class World : public WorldTest {};

}  // namespace

TEST_F(World, ObjectsGoBeforeTheirBox2DWorldWhenTheWorldEnds) {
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

TEST_F(World, TheWorldRunsOnItsModelWithItsServicesInstalledWhileItLasts) {
    makeWorld();
    EXPECT_EQ(world->model(), field);
    EXPECT_EQ(world->getTag(), 0);
    const QVPWorldServices& services = QVPWorldServices::current();
    EXPECT_EQ(services.gameFieldCamera, world->gameFieldCamera());
    EXPECT_EQ(services.physicsWorld, world->getPhysicsWorld());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(world->worldNode()->getPosition(), engine::Vec2(window.width / 2, window.height / 2));
    EXPECT_EQ(world->uiScreen(), nullptr) << "no UI node leads from the world";
    world->release();
    world = nullptr;
    EXPECT_FALSE(QVPWorldServices::current().isRunning());
}

TEST_F(World, ALaterWorldKeepsItsServicesAndCharactersWhenAnEarlierOneGoes) {
    makeWorld();
    QVPScreenScene* first = world;
    first->onEnter();
    world = QVPScreenScene::create();
    world->retain();
    world->onEnter();
    Runner* runner = Runner::create();
    runner->retain();
    QVPInputController::getInstance()->addCharacter(runner);
    first->onExit();
    first->release();
    EXPECT_EQ(QVPWorldServices::current().gameFieldCamera, world->gameFieldCamera());
    EXPECT_EQ(QVPInputController::getInstance()->characters().size(), 1u);
    world->onExit();
    world->release();
    world = nullptr;
    EXPECT_TRUE(QVPInputController::getInstance()->characters().empty()) << "the world that reset it empties it";
    runner->release();
}

TEST_F(World, BackgroundLayersAreMadeWithoutScalesOfZeroOrBelow) {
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

TEST_F(World, FlashAndShakeAreLogged) {
    makeWorld();
    LogCapture log;
    world->flash(0.5f);
    world->shake(0.25f);
    EXPECT_TRUE(log.contains("[QVPScreenScene] - flash: 0.500000"));
    EXPECT_TRUE(log.contains("[QVPScreenScene] - shake: 0.250000"));
}

TEST_F(World, AWorldNodeRunsItsWorldInPlaceOfTheScreensAndBackEndsIt) {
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
