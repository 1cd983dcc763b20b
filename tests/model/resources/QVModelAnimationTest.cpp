/*
 * Tests QVModelAnimation. They cover its five attributes and their defaults, frames as the
 * image-object children only, setters that notify consumers only on a real change,
 * removeAllFrames, and clone with children.
 */
#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/resources/QVModelAnimation.h"

namespace {

// create returns a base model pointer, so it is cast down to reach the animation accessors.
std::shared_ptr<QVModelAnimation> makeAnimation() {
    return std::static_pointer_cast<QVModelAnimation>(QVModelAnimation::create());
}

}  // namespace

TEST(ModelAnimation, StartsLoopingAtSpeedOne) {
    auto animation = makeAnimation();
    const char* names[] = {"Name", "Speed", "Duration", "Loop", "Additive Blending"};
    ASSERT_EQ(animation->attributeCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(animation->attributeAt(i)->name(), names[i]);
    EXPECT_FLOAT_EQ(animation->getSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.0f);
    EXPECT_TRUE(animation->getLoop());
    EXPECT_FALSE(animation->getAdditiveBlending());
}

// The TestModel child is not counted as a frame, so the image becomes frame 0. Index 1, past the
// single frame, gives nullptr rather than failing.
TEST(ModelAnimation, FramesAreTheObjectChildren) {
    auto animation = makeAnimation();
    auto image = QVModelObjectImage::create();
    animation->appendChild(TestModel::make("Sprite"));
    animation->appendChild(image);
    ASSERT_EQ(animation->frames().size(), 1u);
    EXPECT_EQ(animation->getSpriteAt(0), image);
    EXPECT_EQ(animation->getSpriteAt(1), nullptr);
}

// Loop already defaults to true, so setting it to true emits nothing. Only the two later changes
// appear, in call order.
TEST(ModelAnimation, SettersTellTheConsumersOnlyOfAChange) {
    auto animation = makeAnimation();
    RecordingConsumer consumer;
    animation->addConsumer(&consumer);
    animation->setLoop(true);
    EXPECT_TRUE(consumer.events.empty());
    animation->setLoop(false);
    animation->setDuration(2.5f);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Loop 0", "attribute Duration 0"}));
    EXPECT_FALSE(animation->getLoop());
    EXPECT_FLOAT_EQ(animation->getDuration(), 2.5f);
    animation->removeConsumer(&consumer);
}

// Only the two image frames are removed, and the plain child stays as the sole remaining child. A
// removed frame has no parent afterwards.
TEST(ModelAnimation, RemoveAllFramesErasesThemFromTheChildren) {
    auto animation = makeAnimation();
    auto sprite = TestModel::make("Sprite");
    auto a = QVModelObjectImage::create();
    auto b = QVModelObjectImage::create();
    animation->appendChild(a);
    animation->appendChild(sprite);
    animation->appendChild(b);
    animation->removeAllFrames();
    EXPECT_TRUE(animation->frames().empty());
    ASSERT_EQ(animation->children().size(), 1u);
    EXPECT_EQ(animation->children()[0], sprite);
    EXPECT_FALSE(a->parent());
}

// clone(true, false) copies the frame as a new object. Changing the copy's duration leaves the
// source at 3.0, showing that the copy's accessors use its own attributes.
TEST(ModelAnimation, CloneRebindsItsAttributesAndCopiesItsFrames) {
    auto animation = makeAnimation();
    animation->setDuration(3.0f);
    animation->appendChild(QVModelObjectImage::create());
    auto copy = std::static_pointer_cast<QVModelAnimation>(animation->clone(true, false));
    EXPECT_FLOAT_EQ(copy->getDuration(), 3.0f);
    ASSERT_EQ(copy->frames().size(), 1u);
    EXPECT_NE(copy->getSpriteAt(0), animation->getSpriteAt(0));
    copy->setDuration(1.0f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
}
