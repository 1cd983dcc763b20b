/*
 * Tests for the 2D action system. The fixture enters one node and steps the director's action
 * manager by hand with chosen time deltas, so durations, repeats, tags, pausing and cleanup can be
 * checked to exact values. A zero step comes first in most tests, to start the actions' clocks
 * before any timed step. CountingForever ends a RepeatForever after a set number of steps, showing
 * that a subclass's isDone is honoured. The animation test needs a GL context and is skipped
 * without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/ActionInterval.h"
#include "engine/2d/ActionManager.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/GLTestContext.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// A running node whose actions the test steps by hand.
class ActionTest : public ::testing::Test {
protected:
    // The node is retained so that the pool clear in TearDown cannot free it, and onEnter marks it
    // running as it would be in a scene.
    void SetUp() override {
        manager = Director::getInstance()->getActionManager();
        node = Node::create();
        node->retain();
        node->onEnter();
    }
    // Leave and clean up before the last release, so the node's actions are stopped first. Then
    // clear the pool of autoreleased actions and destroy the director, so the next test gets a
    // fresh one.
    void TearDown() override {
        node->onExit();
        node->cleanup();
        node->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
        Director::destroyInstance();
    }
    // Drives only the action manager, not the scheduler, so nothing else advances between checks.
    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) manager->update(dt);
    }
    ActionManager* manager = nullptr;
    Node* node = nullptr;
};

// Counts its steps and finishes after a number of them; the way player code
// subclasses RepeatForever.
class CountingForever : public RepeatForever {
public:
    // Inits with the inner action, sets the limit and autoreleases, so the node that runs it holds
    // the only lasting reference.
    static CountingForever* create(ActionInterval* inner, int limit) {
        auto* a = new CountingForever();
        a->initWithAction(inner);
        a->limit_ = limit;
        a->autorelease();
        return a;
    }
    void startWithTarget(Node* target) override {
        RepeatForever::startWithTarget(target);
        ++starts;
    }
    void step(float dt) override {
        RepeatForever::step(dt);
        ++steps;
    }
    // RepeatForever alone never finishes (see the first half of the test below); this makes it end
    // after limit_ steps.
    bool isDone() const override { return steps >= limit_; }
    int starts = 0;
    int steps = 0;

private:
    int limit_ = 0;
};

}  // namespace

TEST_F(ActionTest, FadeToReachesItsOpacityOverItsDuration) {
    node->setOpacity(200);
    node->runAction(FadeTo::create(1.0f, 100));
    // From 200 to 100 over 1 s, the half-way point gives 200 + (100 - 200) × 0.5 = 150.
    step(0.0f);  // the first step starts the clock
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 150);
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FadeOutEndsTransparent) {
    node->runAction(FadeOut::create(2.0f));
    step(0.0f);
    // 3 s of steps for a 2 s fade: the overshoot ends at 0, not below.
    step(1.0f, 3);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    auto* once = Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })});
    node->runAction(Repeat::create(once, 3));
    step(0.0f);
    // 20 × 0.25 s = 5 s. Each round takes 0.5 s, so the three rounds end at 1.5 s and Repeat is
    // then removed, leaving calls at 3.
    step(0.25f, 20);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingUntilASubclassSaysDone) {
    int calls = 0;
    auto* once = Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })});
    node->runAction(RepeatForever::create(once));
    step(0.0f);
    // Ten steps of 0.1 s match ten rounds of the 0.1 s delay; the action is still running
    // afterwards.
    step(0.1f, 10);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    CountingForever* counting = CountingForever::create(DelayTime::create(1.0f), 3);
    node->stopAllActions();
    node->runAction(counting);
    // runAction starts the action at once: starts is 1 before any step.
    EXPECT_EQ(counting->starts, 1);
    step(0.1f, 5);
    // Five steps run, but after the third isDone is true and the manager drops the action, so the
    // last two never reach it.
    EXPECT_EQ(counting->steps, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* a = node->runAction(DelayTime::create(5.0f));
    a->setTag(76);
    node->runAction(DelayTime::create(5.0f));
    EXPECT_EQ(node->getActionByTag(76), a);
    EXPECT_EQ(node->getActionByTag(77), nullptr);
    // Stops only the tagged action; the untagged delay keeps running.
    node->stopActionByTag(76);
    EXPECT_EQ(node->getActionByTag(76), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, AnActionMayRemoveItselfAndOthersDuringItsUpdate) {
    Action* other = node->runAction(DelayTime::create(5.0f));
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
        ++calls;
        // Stops both the running RepeatForever and the other delay from inside the manager's own
        // update. The manager must survive that removal, and calls stays 1 for the remaining four
        // steps.
        node->stopAllActions();
        (void)other;
    })})));
    step(0.0f);
    step(0.1f, 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodesFreezeTheirActions) {
    node->setOpacity(255);
    node->runAction(FadeOut::create(1.0f));
    step(0.0f);
    step(0.5f);
    // Whatever value the half-way step gives, it must not change while the node is paused.
    uint8_t half = node->getOpacity();
    node->pause();
    // Four paused steps change nothing. One 0.5 s step after resume ends the fade, so paused time
    // is not counted.
    step(0.5f, 4);
    EXPECT_EQ(node->getOpacity(), half);
    node->resume();
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, ActionsRunOnAPausedNodeWaitForItsResume) {
    node->pause();
    node->runAction(FadeOut::create(0.5f));
    step(0.0f);
    // 1 s is past the 0.5 s duration, but the action has not started on the paused node, so
    // opacity stays 255.
    step(1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    node->resume();
    step(0.0f);
    step(1.0f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, CleanupStopsActions) {
    node->runAction(DelayTime::create(1.0f));
    // cleanup alone removes the node's actions, without any step.
    node->cleanup();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnimationShowsEachFrameForItsDelayAndRepeats) {
    GLTestContext context;
    if (!context.ok()) GTEST_SKIP() << context.error();
    const unsigned char pixels[16] = {};
    auto* texture = new Texture2D();
    texture->initWithData(pixels, sizeof pixels, Texture2D::PixelFormat::RGBA8888, 4, 1, Size(4, 1));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(float(i), 0, 1, 1)));
    texture->release();
    // Three frames of 1/30 s each; the speed factor 0.5 doubles the delay.
    Animation* animation = Animation::createWithSpriteFrames({frames[0], frames[1], frames[2]}, (1.0f / 30) / 0.5f);
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[3]);
    node->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    std::vector<SpriteFrame*> shown;
    step(0.0f);
    // From then on each 1/15 s step lands mid-frame: 0.1 s shows frame 1, about 0.167 s frame 2,
    // and about 0.233 s frame 0 of the second loop.
    step(1.0f / 30);  // half way through the first frame: clear of the boundaries
    shown.push_back(sprite->getSpriteFrame());
    for (int i = 0; i < 6; ++i) {
        step(1.0f / 15);
        shown.push_back(sprite->getSpriteFrame());
    }
    EXPECT_EQ(shown, (std::vector<SpriteFrame*>{frames[0], frames[1], frames[2], frames[0], frames[1], frames[2],
                                               frames[0]}));
    sprite->stopAllActions();
    // Frees the shared GL program state the sprite created, while the context is still alive.
    GLProgramState::clearSharedStates();
    GLProgramCache::destroyInstance();
}

TEST(ActionManagerScheduling, TheDirectorStepsActionsEveryFrame) {
    Director* director = Director::getInstance();
    // The director's action manager is on the scheduler's update list from creation, so actions
    // step every frame without a call from the test.
    EXPECT_TRUE(director->getScheduler()->isUpdateScheduled(director->getActionManager()));
    Director::destroyInstance();
}
