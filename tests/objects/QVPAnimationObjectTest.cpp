/*
 * Tests QVPAnimationObject. Its clock advances only while visible, at the model's speed, and wraps
 * at the duration, calling the end callback on each wrap. Child nodes follow their models' parent
 * links, and unknown model kinds get no node. Alpha and the parent's tag reach every child. Each
 * test builds its models through the fixture's helpers.
 */
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectText.h"
#include "support/LogCapture.h"

namespace {

class QVPAnimationObjectTest : public ObjectTest {
protected:
    std::shared_ptr<QVModelAnimation> animationModel(float speed, float duration, bool loop) {
        auto model = QVModel::makeModel<QVModelAnimation>("Anim");
        model->attributeAs<QVAttributeFloat>("Speed")->setValue(speed);
        model->setDuration(duration);
        model->setLoop(loop);
        return model;
    }
    std::shared_ptr<QVModelObjectImage> image(const engine::Vec2& position) {
        auto model = QVModel::makeModel<QVModelObjectImage>("Picture");
        model->setPosition(position);
        return model;
    }
};

}  // namespace

TEST_F(QVPAnimationObjectTest, ClockRunsOnlyWhileVisibleAndWrapsAtTheDuration) {
    auto model = animationModel(2.0f, 1.0f, true);
    model->appendChild(image({0, 0}));
    QVPAnimationObject* animation = QVPAnimationObject::create(model, nullptr, false);
    int ends = 0;
    animation->setEndCallback([&] { ++ends; });
    const float dt = 0.1f;
    // At speed 2, each 0.1 s update adds 0.2, so five frames reach exactly the duration of 1
    // without wrapping.
    for (int frame = 0; frame < 5; ++frame) animation->update(dt);
    EXPECT_NEAR(animation->time(), 1.0f, 1e-4f);
    EXPECT_EQ(ends, 0);
    animation->update(dt);
    // The sixth frame passes the duration, so time wraps to 0 and the callback runs once.
    EXPECT_FLOAT_EQ(animation->time(), 0.0f);
    EXPECT_EQ(ends, 1);
    animation->setVisible(false);
    // A hidden object does not advance the clock.
    animation->update(dt);
    EXPECT_FLOAT_EQ(animation->time(), 0.0f);
    auto* picture = static_cast<QVPObjectImage*>(animation->nodeForChild(0));
    // The child's time is 1.2, from six visible frames at speed 2. It neither wraps with the
    // parent nor advances on the hidden frame.
    EXPECT_FLOAT_EQ(picture->animationTime(), 2.0f * 0.5f + 2.0f * dt) << "children run at the animation's speed";
}

TEST_F(QVPAnimationObjectTest, ZeroDurationWrapsOnEveryVisibleFrame) {
    // With duration 0, every visible update wraps and calls the callback, and the duration counts
    // as 0 frames.
    QVPAnimationObject* animation = QVPAnimationObject::create(animationModel(1.0f, 0.0f, true), nullptr, false);
    int ends = 0;
    animation->setEndCallback([&] { ++ends; });
    for (int frame = 0; frame < 3; ++frame) animation->update(0.1f);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(animation->durationInFrames(), 0);
}

TEST_F(QVPAnimationObjectTest, ChildrenArePlacedInTheirModelsHierarchy) {
    auto model = animationModel(1.0f, 1.0f, true);
    auto outer = image({10, 20});
    auto inner = image({5, 5});
    // Only inner has a model parent inside the animation, so only its node is nested under another
    // child's node.
    inner->addParent(outer);
    auto label = QVModel::makeModel<QVModelObjectLabel>("Caption");
    label->setPosition({70, 80});
    auto mirror = QVModel::makeModel<QVModelObjectMirror>("Mirror");
    model->appendChild(outer);
    model->appendChild(inner);
    model->appendChild(label);
    model->appendChild(mirror);
    LogCapture log;
    QVPAnimationObject* animation = QVPAnimationObject::create(model, nullptr, false);
    // The mirror is a kind the factory does not handle, so it logs this warning and makes no node.
    EXPECT_TRUE(log.contains("Warning uknown object type"));
    engine::Node* outerNode = animation->nodeForChild(0);
    engine::Node* innerNode = animation->nodeForChild(1);
    auto* text = dynamic_cast<QVPObjectText*>(animation->nodeForChild(2));
    ASSERT_NE(outerNode, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(animation->nodeForChild(3), nullptr);
    EXPECT_EQ(outerNode->getParent(), animation);
    EXPECT_EQ(innerNode->getParent(), outerNode);
    engine::Size size = outerNode->getContentSize();
    // A nested child is placed relative to its parent's centre. Its (5, 5) is added to half of the
    // outer node's size.
    EXPECT_EQ(innerNode->getPosition(), engine::Vec2(size.width * 0.5f + 5, size.height * 0.5f + 5));
    EXPECT_EQ(outerNode->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(text->getPosition(), engine::Vec2::ZERO) << "a label keeps its text object's placement";
    EXPECT_EQ(text->getTag(), static_cast<int>(label->id()));
    // The count includes the mirror, which has no node.
    EXPECT_EQ(animation->objectCount(), 4u);
}

TEST_F(QVPAnimationObjectTest, AlphaReachesImagesAsTheirFactorAndObjectsAsTheirAlpha) {
    auto model = animationModel(1.0f, 1.0f, true);
    model->appendChild(image({0, 0}));
    model->appendChild(QVModel::makeModel<QVModelObjectLabel>("Caption"));
    QVPAnimationObject* animation = QVPAnimationObject::create(model, nullptr, false);
    animation->setAlpha(0.5f);
    // An image takes the alpha as its factor, while a text object takes it as its own alpha.
    EXPECT_FLOAT_EQ(static_cast<QVPObjectImage*>(animation->nodeForChild(0))->alphaFactor(), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<QVPObject*>(animation->nodeForChild(1))->alpha(), 0.5f);
}

TEST_F(QVPAnimationObjectTest, ParentsTagReachesEveryChild) {
    auto model = animationModel(1.0f, 1.0f, true);
    model->appendChild(image({0, 0}));
    QVPAnimationObject* animation = QVPAnimationObject::create(model, nullptr, false);
    engine::Node* holder = engine::Node::create();
    holder->setTag(42);
    holder->addChild(animation);
    // Adding the animation to a node tagged 42 copies the tag to the animation and to its child
    // node.
    EXPECT_EQ(animation->getTag(), 42);
    EXPECT_EQ(animation->nodeForChild(0)->getTag(), 42);
}
