/*
 * Tests skeletal animation. Animation3D turns key lists into per-node curves, Animation3DCache
 * holds animations by key, and Animate3D plays one on a target. The fixture gives a retained
 * Sprite3D a one-bone skeleton and enters it so actions run, and step advances time by calling the
 * director's action manager directly. Animate3D's transition time is shared state, so TearDown
 * puts it back to 0.1 before destroying the director. Cross-fade tests read each action's state
 * and weight, and bone results come from the bone's animation value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/2d/ActionManager.h"
#include "engine/3d/Animate3D.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/Animation3DCache.h"
#include "engine/3d/Bone3D.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"

using namespace engine;

namespace {

// One node moving along x from 0 to `distance` over `seconds`.
Animation3D* slide(const std::string& node, float distance, float seconds) {
    Animation3D::Animation3DData data;
    // Two translation keys, so the curve is linear from 0 to distance.
    data.translationKeys[node] = {{0.0f, Vec3(0, 0, 0)}, {seconds, Vec3(distance, 0, 0)}};
    data.totalTime = seconds;
    Animation3D* animation = Animation3D::create();
    EXPECT_TRUE(animation->init(data));
    return animation;
}

class Animate3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = Director::getInstance()->getActionManager();
        auto bone = std::make_unique<NodeData>();
        bone->id = "bone";
        std::vector<std::unique_ptr<NodeData>> nodes;
        nodes.push_back(std::move(bone));
        sprite = Sprite3D::create();
        // Retained so that clearing the autorelease pool in TearDown can't free the sprite before
        // cleanup.
        sprite->retain();
        sprite->setSkeleton(Skeleton3D::create(nodes));
        sprite->onEnter();
    }
    void TearDown() override {
        // Restores the shared transition time a test may have changed, so the next test starts
        // from the 0.1 default.
        Animate3D::setTransitionTime(0.1f);
        sprite->onExit();
        sprite->cleanup();
        sprite->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
        // Destroying the director drops its action manager, so no action carries into the next
        // test.
        Director::destroyInstance();
    }
    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) manager->update(dt);
    }
    float boneX() {
        Vec3 translation;
        // Only the translation is asked for; the other outputs are null.
        sprite->getSkeleton()->getBoneByName("bone")->getAnimationValue(&translation, nullptr, nullptr, nullptr);
        return translation.x;
    }

    ActionManager* manager = nullptr;
    Sprite3D* sprite = nullptr;
};

}  // namespace

TEST(Animation3DTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
    Animation3D::Animation3DData data;
    // The keys are given out of time order, and the expectations show they are sorted. Before 1 s
    // the curve holds 0, at 1.5 s it is halfway to 10 and gives 5, and after 2 s it holds 10.
    data.translationKeys["n"] = {{2.0f, Vec3(10, 0, 0)}, {1.0f, Vec3(0, 0, 0)}};
    data.rotationKeys["n"] = {{0.0f, Quaternion::IDENTITY}, {2.0f, Quaternion(Vec3::UNIT_Y, 1.5707964f)}};
    data.totalTime = 2.0f;
    Animation3D* animation = Animation3D::create();
    ASSERT_TRUE(animation->init(data));
    const Animation3D::Curve* curve = animation->getBoneCurveByName("n");
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->translationAt(0.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(curve->translationAt(1.5f).x, 5.0f);
    EXPECT_FLOAT_EQ(curve->translationAt(9.0f).x, 10.0f);
    Quaternion half = curve->rotationAt(1.0f);
    // A quarter turn halved: 45 degrees about y.
    EXPECT_NEAR(half.y, 0.3826834f, 1e-4f);
    EXPECT_NEAR(half.w, 0.9238795f, 1e-4f);
    EXPECT_EQ(animation->getBoneCurveByName("m"), nullptr);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(Animation3DTest, RefusesTimesThatCannotPlay) {
    // Negative, infinite and NaN totals are refused, and so is a NaN key time.
    for (float total : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Animation3D::Animation3DData data;
        data.totalTime = total;
        EXPECT_FALSE(Animation3D::create()->init(data)) << total;
    }
    Animation3D::Animation3DData data;
    data.scaleKeys["n"] = {{std::numeric_limits<float>::quiet_NaN(), Vec3(1, 1, 1)}};
    EXPECT_FALSE(Animation3D::create()->init(data));
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(Animation3DCacheTest, KeepsAnimationsByKey) {
    Animation3D* animation = Animation3D::create();
    Animation3DCache::getInstance()->addAnimation("a#walk", animation);
    EXPECT_EQ(Animation3DCache::getInstance()->getAnimation("a#walk"), animation);
    EXPECT_EQ(Animation3DCache::getInstance()->getAnimation("a#run"), nullptr);
    // The cache keeps its own hold, so clearing the pool doesn't free the animation.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(Animation3DCache::getInstance()->getAnimation("a#walk"), animation);
    Animation3DCache::destroyInstance();
}

TEST_F(Animate3DTest, SpeedSetsTheDurationAndEndsIt) {
    Animate3D* animate = Animate3D::create(slide("bone", 10, 2.0f));
    animate->setSpeed(2.0f);
    // Speed 2 halves the 2 s animation to 1 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    sprite->runAction(animate);
    // The zero step starts the action without advancing it.
    step(0.0f);
    step(0.5f);
    EXPECT_FLOAT_EQ(animate->getElapsed(), 0.5f);
    // 0.5 s at speed 2 is 1 s into the animation, half of the 10-unit slide.
    EXPECT_FLOAT_EQ(boneX(), 5.0f);
    EXPECT_FALSE(animate->isDone());
    // Retained because the manager lets go of the action once it finishes, and isDone is read
    // after that.
    animate->retain();
    step(0.5f);
    EXPECT_TRUE(animate->isDone());
    animate->release();
}

TEST_F(Animate3DTest, TheSharedTransitionTimeStartsAtATenthOfASecond) {
    EXPECT_FLOAT_EQ(Animate3D::getTransitionTime(), 0.1f);
    Animate3D::setTransitionTime(-1.0f);
    // A negative time is refused, and the previous value stays.
    EXPECT_FLOAT_EQ(Animate3D::getTransitionTime(), 0.1f);
}

TEST_F(Animate3DTest, ANewAnimationCrossFadesTheOldOne) {
    Animate3D::setTransitionTime(0.2f);
    Animate3D* old = Animate3D::create(slide("bone", 0, 5.0f));
    Animate3D* fresh = Animate3D::create(slide("bone", 0, 5.0f));
    old->retain();
    sprite->runAction(old);
    step(0.0f);
    EXPECT_EQ(old->getState(), Animate3D::Animate3DState::Running);
    // A second runAction on the same target turns the running action to FadeOut and the new one to
    // FadeIn at once.
    sprite->runAction(fresh);
    EXPECT_EQ(old->getState(), Animate3D::Animate3DState::FadeOut);
    EXPECT_EQ(fresh->getState(), Animate3D::Animate3DState::FadeIn);
    step(0.0f);
    step(0.1f);
    // 0.1 s of the 0.2 s transition puts both weights at 0.5.
    EXPECT_NEAR(fresh->getWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(old->getWeight(), 0.5f, 1e-5f);
    step(0.1f);
    EXPECT_EQ(fresh->getState(), Animate3D::Animate3DState::Running);
    EXPECT_FLOAT_EQ(fresh->getWeight(), 1.0f);
    // The old action reaches weight 0 yet stays in FadeOut and isn't done, which is why it was
    // retained.
    EXPECT_EQ(old->getState(), Animate3D::Animate3DState::FadeOut);
    EXPECT_FLOAT_EQ(old->getWeight(), 0.0f);
    EXPECT_FALSE(old->isDone());
    old->release();
}

TEST_F(Animate3DTest, CrossFadedPosesMeetHalfWay) {
    Animate3D::setTransitionTime(1.0f);
    Animation3D::Animation3DData here, there;
    here.translationKeys["bone"] = {{0.0f, Vec3(0, 0, 0)}};
    there.translationKeys["bone"] = {{0.0f, Vec3(8, 0, 0)}};
    // Each pose holds one constant key, x 0 and x 8.
    here.totalTime = there.totalTime = 5.0f;
    Animation3D* first = Animation3D::create();
    Animation3D* second = Animation3D::create();
    first->init(here);
    second->init(there);
    sprite->runAction(Animate3D::create(first));
    step(0.0f);
    sprite->runAction(Animate3D::create(second));
    step(0.0f);
    step(0.5f);
    // Halfway through the 1 s fade both actions weigh 0.5, so x = 0.5 × 0 + 0.5 × 8 = 4.
    EXPECT_NEAR(boneX(), 4.0f, 1e-4f);
}

TEST_F(Animate3DTest, APlainTargetMovesItsDescendantsByName) {
    Node* parent = Node::create();
    Node* wheel = Node::create();
    wheel->setName("wheel");
    parent->addChild(Node::create());
    // The wheel is a grandchild, so the lookup by name must search below the direct children.
    parent->getChildren()[0]->addChild(wheel);
    parent->onEnter();
    parent->runAction(Animate3D::create(slide("wheel", 10, 1.0f)));
    step(0.0f);
    step(0.25f);
    // 0.25 s of a 1 s slide of 10 gives 2.5, applied to the named node and not to the target.
    EXPECT_FLOAT_EQ(wheel->getPosition3D().x, 2.5f);
    EXPECT_FLOAT_EQ(parent->getPosition3D().x, 0.0f);
    parent->onExit();
    parent->cleanup();
}

TEST_F(Animate3DTest, RepeatForeverLoopsIt) {
    sprite->runAction(RepeatForever::create(Animate3D::create(slide("bone", 10, 1.0f))));
    step(0.0f);
    // Three 0.5 s steps make 1.5 s, which loops to 0.5 s into the next pass, x 5.
    step(0.5f, 3);
    EXPECT_NEAR(boneX(), 5.0f, 1e-4f);
}
