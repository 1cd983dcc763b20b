/*
 * Checks QVComponentAnimation, which shows an animation model as a QVPAnimationObject on its
 * entity. animationModel registers a looping one-image animation and attaches it to the
 * component's model. Each case sets 3D mode, billboard mode or Enabled, builds the graph, and then
 * reads back the node and its parent. The parent is the entity in flat mode, a BillBoard for point
 * and plane billboards in a 3D world, and a QVSprite3D node otherwise; the End signal and the
 * node's clock follow the duration and Enabled.
 */
#include <gtest/gtest.h>

#include <limits>

#include "components/QVComponentAnimation.h"
#include "components/media/MediaTestSupport.h"
#include "engine/3d/BillBoard.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPAnimationObject.h"
#include "world3d/QVSprite3D.h"

namespace animation_component_test {

class AnimationComponent : public MediaTest {
protected:
    // An animation component showing one picture that lasts `duration` seconds.
    std::shared_ptr<QVModelComponentAnimation> animationModel(SignalGraph& graph, float duration = 1.0f) {
        // Speed 1 on a looping animation means one End for each duration of graph time.
        auto animation = registered<QVModelAnimation>("Coin");
        animation->attributeAs<QVAttributeFloat>("Speed")->setValue(1.0f);
        animation->setDuration(duration);
        animation->setLoop(true);
        animation->appendChild(QVModel::makeModel<QVModelObjectImage>("Face"));
        auto model = graph.add<QVModelComponentAnimation>("Animation");
        model->attributeAs<QVAttributeAnimation>("Animation")->setModel(animation);
        return model;
    }
    static void setBillboard(QVModel& model, const char* mode) {
        model.attributeAs<QVAttributeStringList>("Billboard Mode")->setValue(mode, true);
    }
    // A scene with Essential Mode and 2D Mode on, where billboard modes are not used.
    std::shared_ptr<QVModelScene> flatScene() {
        auto scene = addScene("Flat");
        scene->attributeAs<QVAttributeBool>("Essential Mode")->setValue(true, true);
        scene->attributeAs<QVAttributeBool>("2D Mode")->setValue(true, true);
        return scene;
    }
};

// Which node the animation object must hang on: the entity, a billboard under it, or a mesh node
// under it.
enum class Carrier { Entity, Billboard, MeshNode };

struct PlacementCase {
    const char* label;
    bool mode3D;
    const char* billboard;
    bool flatWorld;
    Carrier carrier;
};

class AnimationPlacement : public AnimationComponent, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(AnimationPlacement, HangsTheAnimationOnWhatItsModelAsks) {
    const PlacementCase& c = GetParam();
    QVScreenScene3D* world = runWorld(c.flatWorld ? flatScene() : addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = animationModel(graph);
    model->attributeAs<QVAttributeBool>("3D Mode")->setValue(c.mode3D, true);
    setBillboard(*model, c.billboard);
    graph.build(world);
    auto* component = graph.component<QVComponentAnimation>("Animation");
    QVPAnimationObject* node = component->animationObject();
    ASSERT_NE(node, nullptr) << c.label;
    engine::Node* parent = node->getParent();
    switch (c.carrier) {
        case Carrier::Entity: EXPECT_EQ(parent, graph.entity()) << c.label; break;
        case Carrier::Billboard:
            EXPECT_NE(dynamic_cast<engine::BillBoard*>(parent), nullptr) << c.label;
            EXPECT_EQ(parent->getParent(), graph.entity()) << c.label;
            break;
        case Carrier::MeshNode:
            EXPECT_NE(dynamic_cast<QVSprite3D*>(parent), nullptr) << c.label;
            EXPECT_EQ(parent->getParent(), graph.entity()) << c.label;
            break;
    }
    EXPECT_TRUE(node->isVisible()) << "an unconnected \"Enabled\" starts enabled";
}

// In a flat world, a 3D animation asking for a plane billboard gets a mesh node instead.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationPlacement,
    ::testing::Values(PlacementCase{"flat", false, "kPoint", false, Carrier::Entity},
                      PlacementCase{"point billboard", true, "kPoint", false, Carrier::Billboard},
                      PlacementCase{"plane billboard", true, "kPlane", false, Carrier::Billboard},
                      PlacementCase{"standing in 3D", true, "kNone", false, Carrier::MeshNode},
                      PlacementCase{"no billboard in a flat world", true, "kPlane", true, Carrier::MeshNode}));

TEST_F(AnimationComponent, ReplacingKeepsTheNodeAndDropsTheOldCarrier) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = animationModel(graph);
    setBillboard(*model, "kPoint");
    graph.build(world);
    auto* component = graph.component<QVComponentAnimation>("Animation");
    QVPAnimationObject* node = component->animationObject();
    engine::Node* billboard = node->getParent();
    // Retained so that the detached billboard stays alive long enough to check that it has left
    // the entity.
    billboard->retain();
    // Leaving 3D mode moves the same object onto the entity and drops the billboard; returning to
    // 3D puts the object on a new billboard.
    component->set3DMode(false);
    EXPECT_EQ(component->animationObject(), node);
    EXPECT_EQ(node->getParent(), graph.entity());
    EXPECT_EQ(billboard->getParent(), nullptr) << "the billboard left the entity";
    billboard->release();
    component->set3DMode(true);
    EXPECT_NE(dynamic_cast<engine::BillBoard*>(node->getParent()), nullptr);
}

TEST_F(AnimationComponent, SaysEndOnEachPassOfTheDuration) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    // With a 0.11 s duration, six steps stay short of it, the seventh passes it once, and seven
    // more steps pass it again.
    auto model = animationModel(graph, 0.11f);
    graph.toSink(*model, "End", "End");
    graph.build();
    graph.step(6);
    EXPECT_TRUE(graph.signals.empty());
    graph.step(1);
    ASSERT_EQ(graph.signals.size(), 1u) << "past 0.11 s once";
    EXPECT_EQ(graph.signals[0], (Signal{"Animation", "End", "true"}));
    graph.step(7);
    EXPECT_EQ(graph.signals.size(), 2u);
}

TEST_F(AnimationComponent, AConnectedEnabledStartsHiddenAndHiddenTimeStandsStill) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = animationModel(graph);
    // Connecting Enabled makes the node start hidden, and while it is hidden its time stays at 0.
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build();
    auto* component = graph.component<QVComponentAnimation>("Animation");
    QVPAnimationObject* node = component->animationObject();
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isVisible());
    graph.step(10);
    EXPECT_FLOAT_EQ(node->time(), 0.0f);
    graph.sendBool(enabled, true);
    EXPECT_TRUE(node->isVisible());
    graph.step(3);
    EXPECT_GT(node->time(), 0.0f);
    // Disabling again holds the time wherever it stopped.
    graph.sendBool(enabled, false);
    const float held = node->time();
    graph.step(3);
    EXPECT_FLOAT_EQ(node->time(), held);
}

// With no animation model there is no object: setters only store their values, depth is the
// largest float and the bounds are empty.
TEST_F(AnimationComponent, WithoutAnAnimationSettersOnlyStore) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    graph.add<QVModelComponentAnimation>("Animation");
    graph.build();
    auto* component = graph.component<QVComponentAnimation>("Animation");
    EXPECT_EQ(component->animationObject(), nullptr);
    component->setPosition(engine::Vec3(1, 2, 3));
    component->setBillboardMode(2);
    EXPECT_EQ(component->depth(), std::numeric_limits<float>::max());
    EXPECT_TRUE(component->worldAABB().isEmpty());
}

}  // namespace animation_component_test
