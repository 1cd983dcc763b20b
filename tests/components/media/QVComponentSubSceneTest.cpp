/*
 * Tests for a looping wrapper around 3D animations and for the sub-scene component, which builds
 * an entity tree and plays keyframe animations on it. The fixture writes keyframe files into the
 * test folder, assembles a two-entity sub-scene and wires player components to it through a
 * SignalGraph. A world is entered before building so the engine runs the actions that are added.
 * Frames step the graph first and then the engine's ActionManager by one SignalGraph::kStep.
 * TearDown restores the engine-wide transition time and the animation cache so that one test's
 * state does not leak into the next.
 */
#include <gtest/gtest.h>

#include "QVPackAnimationFile.h"
#include "components/QVAnimate3D.h"
#include "components/QVAnimateForever.h"
#include "components/QVComponentKeyframeAnimation.h"
#include "components/QVComponentSubScene.h"
#include "components/media/MediaTestSupport.h"
#include "engine/2d/ActionManager.h"
#include "engine/3d/Animate3D.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/Animation3DCache.h"
#include "engine/base/Director.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/references/QVAttributeKeyframeAnimation.h"
#include "model/references/QVAttributeSubScene.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "support/LogCapture.h"
#include "world3d/QVSprite3D.h"

namespace sub_scene_test {

// A plain engine animation of that length moving nothing in particular.
engine::Animation3D* plainAnimation(float seconds) {
    engine::Animation3D::Animation3DData data;
    data.totalTime = seconds;
    data.translationKeys["Arm"] = {{0.0f, engine::Vec3(0, 0, 0)}, {1.0f, engine::Vec3(1, 0, 0)}};
    engine::Animation3D* animation = engine::Animation3D::create();
    animation->init(data);
    return animation;
}

// With a 1 s run, steps of 0 + 0.7 + 0.7 reach 1.4 s, so the second run must start 0.4 s in rather
// than at zero.
TEST(AnimateForever, CarriesTheOvershootIntoTheNextRun) {
    engine::Node* node = engine::Node::create();
    auto* loop = QVAnimateForever::create(QVAnimate3D::create(plainAnimation(1.0f)));
    // The retain and the release at the end bracket the test's own use of the loop while it is
    // stepped by hand.
    loop->retain();
    loop->startWithTarget(node);
    loop->step(0.0f);
    loop->step(0.7f);
    loop->step(0.7f);
    EXPECT_NEAR(loop->animate()->getElapsed(), 0.4f, 1e-4f);
    EXPECT_FALSE(loop->isDone());
    loop->stop();
    loop->release();
}

// With a zero total time there is no run length to subtract an overshoot from, so elapsed time has
// to stay at 0 and the loop stays active.
TEST(AnimateForever, ALoopWithoutLengthRestartsAtZero) {
    engine::Node* node = engine::Node::create();
    auto* loop = QVAnimateForever::create(QVAnimate3D::create(plainAnimation(0.0f)));
    loop->retain();
    loop->startWithTarget(node);
    loop->step(0.0f);
    loop->step(0.5f);
    EXPECT_FALSE(loop->isDone());
    EXPECT_FLOAT_EQ(loop->animate()->getElapsed(), 0.0f);
    loop->stop();
    loop->release();
}

class SubScene : public MediaTest {
protected:
    // Tests change the static Animate3D transition time and fill the shared Animation3DCache. Both
    // are reset here, to 0.1 s and to an empty cache, before the base teardown runs.
    void TearDown() override {
        engine::Animate3D::setTransitionTime(0.1f);
        engine::Animation3DCache::destroyInstance();
        MediaTest::TearDown();
    }

    // A keyframe animation of that length whose file moves the node "Arm".
    std::shared_ptr<QVModelKeyframeAnimation> keyframes(const std::string& name, float seconds) {
        // The file is written at the model's animationPath inside folder_, with a key at 0 s and
        // at `seconds`. Its length therefore matches the "Duration" attribute that is set on the
        // model.
        auto model = registered<QVModelKeyframeAnimation>(name);
        model->attributeAs<QVAttributeFloat>("Duration")->setValue(seconds, true);
        QVPackAnimationFile file;
        file.version = "2";
        file.nodes.push_back({"Arm", {{0.0f, std::vector<float>{0, 0, 0}, {}, {}},
                                      {seconds, std::vector<float>{1, 0, 0}, {}, {}}}});
        file.write(folder_.file(model->animationPath()));
        return model;
    }

    // A sub-scene of two entities, the second below the first.
    std::shared_ptr<QVModelSubScene> twoEntityScene() {
        auto scene = registered<QVModelSubScene>("Robot");
        auto body = QVModel::makeModel<QVModelEntityAsset>("Body", registered<QVModelAssetObstacle>("Body"));
        auto arm = QVModel::makeModel<QVModelEntityAsset>("Arm", registered<QVModelAssetObstacle>("Arm"));
        body->appendChild(arm);
        scene->appendChild(body);
        return scene;
    }

    // "Enabled" is set to true on the model, but a test that also drives the attribute through the
    // graph still waits for a signal before showing the scene.
    std::shared_ptr<QVModelComponentSubScene> subScene(SignalGraph& graph, std::shared_ptr<QVModelSubScene> scene) {
        auto model = graph.add<QVModelComponentSubScene>("Sub Scene");
        model->attributeAs<QVAttributeSubScene>("Scene")->setModel(std::move(scene));
        model->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        return model;
    }

    std::shared_ptr<QVModelComponentKeyframeAnimation> player(SignalGraph& graph, const std::string& name,
                                                               std::shared_ptr<QVModelKeyframeAnimation> animation,
                                                               QVModel& target, float transition) {
        // The player's "Self" output is linked to the sub-scene's "Animation" input, which is how
        // the player reaches the component it animates.
        auto model = graph.add<QVModelComponentKeyframeAnimation>(name);
        model->attributeAs<QVAttributeKeyframeAnimation>("Animation")->setModel(std::move(animation));
        model->attributeAs<QVAttributeFloat>("Transition Time")->setValue(transition, true);
        graph.link(*model, "Self", target, "Animation");
        return model;
    }

    // A world the director has entered, so nodes added to it run their actions.
    QVScreenScene3D* enteredWorld() {
        // The extra frame lets the director finish entering the scene before components are built
        // into it.
        QVScreenScene3D* world = runWorld(addScene("World"));
        frames(1);
        return world;
    }

    // A frame: the components, then the engine's actions.
    static void advance(SignalGraph& graph, int count) {
        for (int index = 0; index < count; ++index) {
            // Components go first so that any animation they start in this frame is advanced by
            // the ActionManager update that follows.
            graph.step();
            engine::Director::getInstance()->getActionManager()->update(SignalGraph::kStep);
        }
    }
};

TEST_F(SubScene, BuildsTheEntityTreeDepthFirstUnderAHiddenRoot) {
    QVScreenScene3D* world = enteredWorld();
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = subScene(graph, twoEntityScene());
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build(world);
    auto* component = graph.component<QVComponentSubScene>("Sub Scene");
    QVSprite3D* root = component->subSceneNode();
    ASSERT_NE(root, nullptr);
    // The hidden root hangs from the graph's host entity. Entities follow in depth-first order, so
    // Body is entities()[0] under the root and Arm is entities()[1] under Body.
    EXPECT_EQ(root->getParent(), graph.entity());
    ASSERT_EQ(component->entities().size(), 2u);
    EXPECT_EQ(component->entities()[0]->getParent(), root);
    EXPECT_EQ(component->entities()[1]->getParent(), component->entities()[0]);
    EXPECT_FALSE(root->isVisible()) << "a connected \"Enabled\" waits for its signal";
    graph.sendBool(enabled, true);
    EXPECT_TRUE(root->isVisible());
}

TEST_F(SubScene, StartingAnAnimationLowersTheSharedTransitionTimeToTheShortestRemaining) {
    QVScreenScene3D* world = enteredWorld();
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    subScene(graph, twoEntityScene());
    graph.build(world);
    auto* component = graph.component<QVComponentSubScene>("Sub Scene");
    auto walk = keyframes("Walk", 1.0f);
    auto wave = keyframes("Wave", 1.0f);
    // Walk starts under the default transition time, and the 0.5 s set afterwards is the value
    // that the next start must lower.
    ASSERT_NE(component->playAnimation(walk, false), nullptr);
    engine::Animate3D::setTransitionTime(0.5f);
    advance(graph, 58);
    // After 58 frames less than 0.1 s of Walk remains. Starting Wave must cut the shared
    // transition time to exactly that remainder, so the fade ends no later than Walk does.
    const float remaining = 1.0f - component->animationTimeElapsed(walk);
    ASSERT_LT(remaining, 0.1f);
    component->playAnimation(wave, false);
    EXPECT_NEAR(engine::Animate3D::getTransitionTime(), remaining, 1e-5f);
    EXPECT_EQ(component->animations().size(), 2u);
    // Five more frames take Walk past its end. Its record is then removed, and queries for it
    // return the not-found values of -1 elapsed and 0 speed.
    advance(graph, 5);
    EXPECT_FALSE(component->isAnimationPlaying(walk)) << "a finished record is dropped";
    EXPECT_TRUE(component->isAnimationPlaying(wave));
    EXPECT_FLOAT_EQ(component->animationTimeElapsed(walk), -1.0f);
    EXPECT_FLOAT_EQ(component->animationSpeed(walk), 0.0f);
}

TEST_F(SubScene, ALoopFadedOutByAnotherEndsWithItsRun) {
    QVScreenScene3D* world = enteredWorld();
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    subScene(graph, twoEntityScene());
    graph.build(world);
    auto* component = graph.component<QVComponentSubScene>("Sub Scene");
    // Idle lasts 0.5 s and loops, so 90 frames cover several runs without the record ending by
    // itself.
    auto idle = keyframes("Idle", 0.5f);
    component->playAnimation(idle, true);
    advance(graph, 90);
    EXPECT_TRUE(component->isAnimationPlaying(idle)) << "a loop does not leave by itself";
    // A non-looping Jump takes over. The faded loop is expected to end when its current run
    // finishes, which happens within the following 40 frames.
    component->playAnimation(keyframes("Jump", 2.0f), false);
    advance(graph, 40);
    EXPECT_FALSE(component->isAnimationPlaying(idle));
}

TEST_F(SubScene, AnAnimationFileThatCannotBeLoadedPlaysNothingAndIsLoggedOnce) {
    QVScreenScene3D* world = enteredWorld();
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    // "Empty" has no entities appended, and "Missing" never gets a file written at its path, so
    // loading it has to fail.
    subScene(graph, registered<QVModelSubScene>("Empty"));
    graph.build(world);
    auto* component = graph.component<QVComponentSubScene>("Sub Scene");
    EXPECT_NE(component->subSceneNode(), nullptr) << "a sub-scene without entities still gets its root";
    EXPECT_TRUE(component->entities().empty());
    auto missing = registered<QVModelKeyframeAnimation>("Missing");
    LogCapture log;
    EXPECT_EQ(component->playAnimation(missing, false), nullptr);
    // Two failed attempts, one plain and one looping, must produce only one matching log line.
    EXPECT_EQ(component->playAnimation(missing, true), nullptr);
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("[QVComponentSubScene] keyframe animation") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SubScene, KeyframeAnimationSaysEndOnceWhenTheTransitionTimeRemains) {
    QVScreenScene3D* world = enteredWorld();
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto target = subScene(graph, twoEntityScene());
    // The player's transition time is 0.5 s on a 1 s animation, so "End" is due once the remaining
    // time drops to 0.5 s or less. That point lies between frame 29 and frame 32.
    auto walk = player(graph, "Walk Player", keyframes("Walk", 1.0f), *target, 0.5f);
    QVBaseAttribute* play = graph.drive(*walk, "Play");
    QVBaseAttribute* stop = graph.drive(*walk, "Stop");
    graph.toSink(*walk, "End", "End");
    graph.build(world);
    graph.sendBool(play, true);
    advance(graph, 29);
    EXPECT_TRUE(graph.signals.empty());
    advance(graph, 3);
    EXPECT_EQ(graph.signals.size(), 1u) << "at most 0.5 s left";
    advance(graph, 40);
    EXPECT_EQ(graph.signals.size(), 1u) << "not again when it finishes";
    // Once the animation has finished, a stop finds nothing playing and sends nothing. A stop
    // right after a new play does send "End", which brings the count to 2.
    graph.sendBool(stop, true);
    EXPECT_EQ(graph.signals.size(), 1u) << "a stop with nothing playing says nothing";
    graph.sendBool(play, true);
    graph.sendBool(stop, true);
    EXPECT_EQ(graph.signals.size(), 2u) << "a stop of a playing animation says End";
}

TEST_F(SubScene, AKeyframeAnimationWithPlaySetAndUnconnectedStartsByItself) {
    QVScreenScene3D* world = enteredWorld();
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto target = subScene(graph, twoEntityScene());
    auto animation = keyframes("Walk", 1.0f);
    auto walk = player(graph, "Walk Player", animation, *target, 0.0f);
    // "Play" is true on the model and no driver is connected, so build alone must start the
    // animation.
    walk->attributeAs<QVAttributeBool>("Play")->setValue(true, true);
    graph.build(world);
    EXPECT_TRUE(graph.component<QVComponentSubScene>("Sub Scene")->isAnimationPlaying(animation));
}

}  // namespace sub_scene_test
