/*
 * Tests QVAttributeAnimation, an attribute that refers to a QVModelAnimation and can build one
 * from a sprite container. The fixture registers model keys and makes a fresh AnimationOwner, a
 * test model holding one such attribute. The tests cover the defaults, reading the link from a
 * connections record and copying. They also check how the animation's image child, duration and
 * loop follow the container set on the attribute.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/ModelTestSupport.h"
#include "model/QVModelController.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "support/ControllerTest.h"

namespace {

class AnimationOwner : public TestModel {
public:
    // The attribute is created with this as its owner.
    AnimationOwner() : TestModel("Owner") { animation = new QVAttributeAnimation("Animation", this); }
    AnimationOwner(const AnimationOwner& source) : TestModel(source) {
        // The pointer is not copied from source; the copy looks up the "Animation" attribute of
        // the new model, so a clone's member points at its own attribute.
        animation = attributeAs<QVAttributeAnimation>("Animation");
    }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<AnimationOwner>(cloneChildren, registerCopy);
    }
    QVAttributeAnimation* animation = nullptr;
};

class AttributeAnimation : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        installModelKeys();
        owner = QVModel::makeModel<AnimationOwner>();
    }

    std::shared_ptr<QVModelSpriteContainer> container(const std::string& name, int spriteCount) {
        auto sprites = std::static_pointer_cast<QVModelSpriteContainer>(QVModelSpriteContainer::create());
        sprites->setName(name);
        for (int i = 0; i < spriteCount; ++i) sprites->appendChild(QVModelSprite::create());
        return sprites;
    }

    // Registered so that an id written into a connections record resolves to it.
    std::shared_ptr<QVModelAnimation> registeredAnimation(bool loop) {
        auto animation = std::static_pointer_cast<QVModelAnimation>(QVModelAnimation::create());
        animation->setLoop(loop);
        controller->addModel(animation);
        return animation;
    }

    // True only when the attribute appears exactly once, so a duplicate entry also fails.
    static bool refersTo(const QVModel& model, const QVBaseAttribute* attribute) {
        const auto& list = model.referencingAttributes();
        return std::count(list.begin(), list.end(), attribute) == 1;
    }

    std::shared_ptr<AnimationOwner> owner;
};

}  // namespace

TEST_F(AttributeAnimation, StartsWithoutAnimationOrContainerAndLoops) {
    EXPECT_EQ(owner->animation->model(), nullptr);
    EXPECT_EQ(owner->animation->spriteContainer(), nullptr);
    EXPECT_TRUE(owner->animation->loop());
    EXPECT_STREQ(owner->animation->className(), "QVAttributeAnimation");
}

TEST_F(AttributeAnimation, ReadingTheLinkTakesTheAnimationsLoop) {
    auto animation = registeredAnimation(false);
    msgpack::zone zone;
    msgpack::object_handle keep;
    QVMessagePackMap links(zone);
    links.setUInt("value", animation->id());
    owner->animation->unpackConnections(throughBuffer(links, keep));
    EXPECT_EQ(owner->animation->model(), animation);
    // The loop flag comes from the animation that was read, false here, not from the attribute's
    // default of true.
    EXPECT_FALSE(owner->animation->loop());
}

TEST_F(AttributeAnimation, ACopyRefersToItsOwnClone) {
    auto animation = registeredAnimation(true);
    owner->animation->setModel(animation);
    controller->addModel(owner);

    // clone(false, true) makes a registered copy without children. Its attribute is expected to
    // hold a new, registered animation and no sprite container. Each animation lists only its own
    // attribute as a referrer.
    auto copy = std::static_pointer_cast<AnimationOwner>(owner->clone(false, true));
    const auto& copied = copy->animation->model();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, animation);
    EXPECT_NE(copied->id(), animation->id());
    EXPECT_EQ(controller->getModelById(copied->id()), copied);
    EXPECT_EQ(animation->referencingAttributes(), (std::vector<QVBaseAttribute*>{owner->animation}));
    EXPECT_EQ(copied->referencingAttributes(), (std::vector<QVBaseAttribute*>{copy->animation}));
    EXPECT_EQ(copy->animation->spriteContainer(), nullptr);
}

TEST_F(AttributeAnimation, BuildsAnAnimationFromAContainer) {
    auto sprites = container("Run", 12);
    owner->animation->setSpriteContainer(sprites);

    auto animation = owner->animation->model();
    ASSERT_TRUE(animation);
    EXPECT_EQ(controller->getModelById(animation->id()), animation);
    EXPECT_TRUE(refersTo(*animation, owner->animation));
    EXPECT_TRUE(animation->getLoop());
    // These durations fit one thirtieth of a second per sprite: 12 sprites give 0.4 here and 3
    // give 0.1 below.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    // The container itself becomes the animation's only child, keeping its name, and is registered
    // with the controller.
    ASSERT_EQ(animation->children().size(), 1u);
    EXPECT_EQ(animation->children()[0]->name(), "Run");
    EXPECT_EQ(controller->getModelById(animation->children()[0]->id()), animation->children()[0]);
    EXPECT_EQ(owner->animation->spriteContainer(), sprites);
}

TEST_F(AttributeAnimation, ANewContainerReplacesTheImageOfTheSameAnimation) {
    owner->animation->setSpriteContainer(container("Run", 12));
    auto animation = owner->animation->model();
    auto firstImage = animation->children().at(0);

    owner->animation->setSpriteContainer(container("Jump", 3));
    // The same animation is kept; only its image child is swapped for the new container.
    EXPECT_EQ(owner->animation->model(), animation);
    ASSERT_EQ(animation->children().size(), 1u);
    EXPECT_NE(animation->children()[0], firstImage);
    EXPECT_EQ(animation->children()[0]->name(), "Jump");
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.1f);
}

TEST_F(AttributeAnimation, NoContainerLeavesAnEmptyAnimationOfThreeSeconds) {
    RecordingConsumer consumer;
    owner->addConsumer(&consumer);
    // Setting nullptr still creates an animation, with no child and a 3 second duration. The
    // consumer is attached only around this call, so exactly one attribute event is recorded.
    owner->animation->setSpriteContainer(nullptr);
    owner->removeConsumer(&consumer);

    auto animation = owner->animation->model();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->children().empty());
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
    EXPECT_EQ(owner->animation->spriteContainer(), nullptr);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Animation 0"}));
}
