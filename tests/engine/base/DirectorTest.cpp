/*
 * Checks the Director's frame loop using ProbeScene, which appends enter, exit, cleanup and
 * destroyed entries to a journal the test owns. Scene changes requested with runWithScene,
 * replaceScene or end take effect only inside the next mainLoop, which runs queued main-thread
 * work, then the scheduler, then the scene switch, and drains the autorelease pool. TearDown
 * destroys the Director singleton so each test begins with a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"

using engine::Director;
using engine::Scene;

namespace {

// A scene that reports what happens to it.
class ProbeScene : public Scene {
public:
    // init, then autorelease: the caller gets a scene the pool owns until something retains it.
    static ProbeScene* create(std::vector<std::string>* journal, const std::string& name) {
        auto* scene = new ProbeScene(journal, name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // Logged from the destructor, so the journal shows when the last reference went.
    ~ProbeScene() override { journal_->push_back("destroyed " + name_); }
    void onEnter() override {
        journal_->push_back("enter " + name_);
        Scene::onEnter();
    }
    void onExit() override {
        journal_->push_back("exit " + name_);
        Scene::onExit();
    }
    void cleanup() override {
        journal_->push_back("cleanup " + name_);
        Scene::cleanup();
    }

private:
    // Private so scenes are only made through create, which also autoreleases them.
    ProbeScene(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::vector<std::string>* journal_;
    std::string name_;
};

class DirectorTest : public ::testing::Test {
protected:
    // Destroying the singleton releases any scene it still holds, which writes to the journal;
    // hence the journal must outlive this call.
    void TearDown() override { Director::destroyInstance(); }

    // Outlives the scenes, which the director may free in TearDown.
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(DirectorTest, ReplacedSceneExitsIsCleanedUpAndReleasedAtTheNextFrame) {
    Director* director = Director::getInstance();
    ProbeScene* first = ProbeScene::create(&journal, "first");
    director->runWithScene(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);  // the pool's and the director's
    // The scene is only requested; it switches in at the next frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);

    director->mainLoop();
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the pool was drained

    ProbeScene* second = ProbeScene::create(&journal, "second");
    director->replaceScene(second);
    // Replacement is deferred as well; first keeps running until mainLoop.
    EXPECT_EQ(director->getRunningScene(), first);
    director->mainLoop();

    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // first exits and is cleaned up before its last reference goes, and only then does second
    // enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "exit first", "cleanup first", "destroyed first",
                                                 "enter second"}));
}

TEST_F(DirectorTest, SceneReplacedBeforeItRanNeverEnters) {
    Director* director = Director::getInstance();
    director->runWithScene(ProbeScene::create(&journal, "first"));
    director->replaceScene(ProbeScene::create(&journal, "second"));
    director->mainLoop();
    // Both requests came before any frame: first never enters or exits, and its release is logged
    // after second enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter second", "destroyed first"}));
}

TEST_F(DirectorTest, FrameRunsMainThreadWorkThenSchedulerThenSceneSwitch) {
    Director* director = Director::getInstance();
    int target = 0;
    director->getScheduler()->schedulePerFrame(
        [&](float) {
            journal.push_back("scheduler");
            // A scene run from within the scheduler still switches in this same frame, since the
            // switch follows the scheduler.
            if (!director->getRunningScene()) director->runWithScene(ProbeScene::create(&journal, "scene"));
        },
        &target, 0, false);
    engine::MainThreadQueue::post([&] { journal.push_back("main-thread work"); });

    director->mainLoop();

    EXPECT_EQ(journal, (std::vector<std::string>{"main-thread work", "scheduler", "enter scene"}));
    // Each mainLoop counts one frame.
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, StoppedAnimationSkipsUpdatesUntilStartedAgain) {
    Director* director = Director::getInstance();
    int target = 0, updates = 0;
    director->getScheduler()->schedulePerFrame([&](float) { ++updates; }, &target, 0, false);
    // Both stopAnimation and pause make a frame skip the scheduler, until startAnimation or resume
    // undoes them.
    director->stopAnimation();
    director->mainLoop();
    EXPECT_EQ(updates, 0);
    director->startAnimation();
    director->mainLoop();
    EXPECT_EQ(updates, 1);

    director->pause();
    director->mainLoop();
    EXPECT_EQ(updates, 1);
    director->resume();
    director->mainLoop();
    EXPECT_EQ(updates, 2);
}

TEST_F(DirectorTest, EndExitsTheRunningSceneAtTheNextFrame) {
    Director* director = Director::getInstance();
    director->runWithScene(ProbeScene::create(&journal, "scene"));
    director->mainLoop();
    director->end();
    // end only marks the director as ending; the scene leaves at the next frame.
    EXPECT_TRUE(director->isEnding());
    director->mainLoop();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter scene", "exit scene", "cleanup scene", "destroyed scene"}));
}

TEST_F(DirectorTest, MatrixStacksPushPopAndMultiply) {
    using engine::MATRIX_STACK_TYPE;
    Director* director = Director::getInstance();
    const auto type = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
    director->loadMatrix(type, engine::Mat4::createTranslation(1, 0, 0));
    director->pushMatrix(type);
    director->multiplyMatrix(type, engine::Mat4::createTranslation(0, 2, 0));
    EXPECT_EQ(director->getMatrix(type).getTranslation(), engine::Vec3(1, 2, 0));
    director->popMatrix(type);
    EXPECT_EQ(director->getMatrix(type).getTranslation(), engine::Vec3(1, 0, 0));
    // At depth one, pop keeps the bottom matrix instead of emptying the stack.
    director->popMatrix(type);  // the bottom matrix stays
    EXPECT_EQ(director->getMatrix(type).getTranslation(), engine::Vec3(1, 0, 0));
}
