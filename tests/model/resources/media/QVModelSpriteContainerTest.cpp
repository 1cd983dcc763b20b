/*
 * Tests the sprite container model: its attribute list and defaults, how a time is turned into a
 * frame through the animation speed, which children count as its sprites, copying, and change
 * notification for the atlas flag. With the GL context of SpriteModelTest, it also tests building
 * an engine sprite or animation and looking up frames and textures by index.
 * containerOfSizedSprites gives each sprite distinct widths, so a returned size shows which sprite
 * was picked. Tests on QVModelSpriteContainerEngineTest are skipped when no GL context can be
 * made; the plain TEST cases need none.
 */
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "engine/2d/ActionInterval.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "model/ModelTestSupport.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/resources/media/DerivedSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "support/LogCapture.h"

namespace {
std::shared_ptr<QVModelSpriteContainer> makeContainer() { return QVModel::makeModel<QVModelSpriteContainer>(""); }

// A container of sprites whose "Size" widths are 10, 20, 30... and "SourceSize" widths 11, 21, 31...
std::shared_ptr<QVModelSpriteContainer> containerOfSizedSprites(int count) {
    auto container = makeContainer();
    for (int i = 0; i < count; ++i) {
        auto sprite = QVModel::makeModel<QVModelSprite>("");
        // Widths run 10, 20, 30, ..., one step per sprite, and each source width is one more than
        // its size width.
        const float width = 10.0f * float(i + 1);
        sprite->attributeAs<QVAttributeSize>("Size")->setValue(engine::Size(width, 5));
        sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(engine::Size(width + 1, 6));
        // Appending as a child is enough to make a sprite part of the container's sprite list.
        container->appendChild(sprite);
    }
    return container;
}

void setSpeed(QVModelSpriteContainer& container, float speed) {
    container.attributeAs<QVAttributeFloat>("Animation Speed")->setValue(speed);
}
}  // namespace

TEST(QVModelSpriteContainer, AttributesComeInRecordOrderWithTheirDefaults) {
    auto container = makeContainer();
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : container->attributes()) names.push_back(attribute->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Animation Speed", "Duration", "Excluded From Atlas",
                                               "Has Alpha"}));
    EXPECT_EQ(container->getAnimationSpeed(), 1.0f);
    EXPECT_EQ(container->getDuration(), 0.0f);
    EXPECT_FALSE(container->getExcludedFromAtlas());
    EXPECT_FALSE(container->getHasAlpha());
}

// Only getSprite and getSpriteFrame log on an empty container; getTexture and the two size getters
// return null or an empty size without a line.
TEST(QVModelSpriteContainer, AnEmptyContainerLogsAndGivesNothing) {
    auto container = makeContainer();
    LogCapture log;
    EXPECT_EQ(container->getSprite(1.0f, true), nullptr);
    EXPECT_EQ(container->getSpriteFrame(0), nullptr);
    EXPECT_EQ(container->getTexture(0), nullptr);
    EXPECT_EQ(container->getFrameSizeAt(1.0f), engine::Size());
    EXPECT_EQ(container->getFrameSourceSizeAt(1.0f), engine::Size());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "QVBaseModelSpriteContainer::getSprite - no sprites are contained",
                               "QVBaseModelSpriteContainer::getSpriteFrame - no sprites are contained"}));
}

// Each case's comment gives time × 30 × speed, which is truncated and taken modulo the 3 sprites:
// 0.0667 × 30 = 2.001 picks index 2, width 30, while 0.0333 × 30 = 0.999 still picks index 0,
// width 10.
TEST(QVModelSpriteContainer, FramesAtATimeFollowTheAnimationSpeed) {
    auto container = containerOfSizedSprites(3);
    const struct {
        float speed, time, width;
    } cases[] = {
        {1.0f, 0.0f, 10},     // index 0
        {1.0f, 0.0333f, 10},  // 0.999 truncates to 0
        {1.0f, 0.05f, 20},    // 1.5 -> 1
        {1.0f, 0.1f, 10},     // 3 modulo 3
        {2.0f, 0.04f, 30},    // 2.4 -> 2
        {0.5f, 0.1f, 20},     // 1.5 -> 1
        {1.0f, 0.0667f, 30},  // 2.001 -> 2
        {-1.0f, 1.0f, 10},    // a negative speed shows the first frame
    };
    for (const auto& c : cases) {
        // The same container is reused, so each case sets its own speed before reading sizes.
        setSpeed(*container, c.speed);
        EXPECT_EQ(container->getFrameSizeAt(c.time).width, c.width) << c.speed << " " << c.time;
        EXPECT_EQ(container->getFrameSourceSizeAt(c.time).width, c.width + 1) << c.speed << " " << c.time;
    }
}

// A subclass of the sprite class and a nested container are both left out, and the remaining
// sprites keep their child order.
TEST(QVModelSpriteContainer, OnlyChildrenOfExactlyTheSpriteClassAreItsSprites) {
    auto container = makeContainer();
    auto first = QVModel::makeModel<QVModelSprite>("");
    auto second = QVModel::makeModel<QVModelSprite>("");
    container->appendChild(first);
    container->appendChild(QVModel::makeModel<DerivedSprite>(""));
    container->appendChild(makeContainer());
    container->appendChild(second);
    EXPECT_EQ(container->sprites(), (QVSpriteList::Sprites{first, second}));

    // Erasing or removing children updates the sprite list as well.
    container->eraseChild(first);
    EXPECT_EQ(container->sprites(), (QVSpriteList::Sprites{second}));
    container->removeAllChildren(0);
    EXPECT_TRUE(container->sprites().empty());
}

TEST(QVModelSpriteContainer, ACopyKeepsTheOffsetAndRegainsItsSpritesFromItsChildren) {
    auto container = containerOfSizedSprites(2);
    container->setOffset(engine::Vec2(3, -4));
    // The copy's sprites are new objects rebuilt from its copied children, yet they keep the
    // source sizes and the container keeps its offset.
    auto copy = std::static_pointer_cast<QVModelSpriteContainer>(container->clone(true, false));
    EXPECT_EQ(copy->offset(), engine::Vec2(3, -4));
    ASSERT_EQ(copy->sprites().size(), 2u);
    EXPECT_NE(copy->sprites()[0], container->sprites()[0]);
    EXPECT_EQ(copy->sprites()[1]->getSize().width, 20.0f);
}

TEST(QVModelSpriteContainer, ExcludedFromAtlasTellsTheOwnerOnlyOfARealChange) {
    auto container = makeContainer();
    RecordingConsumer consumer;
    container->addConsumer(&consumer);
    // Setting the flag to the value it already has raises no event; only the change to true
    // produces one.
    container->setExcludedFromAtlas(false);
    EXPECT_TRUE(consumer.events.empty());
    container->setExcludedFromAtlas(true);
    EXPECT_TRUE(container->getExcludedFromAtlas());
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Excluded From Atlas 0"}));
    container->removeConsumer(&consumer);
}

class QVModelSpriteContainerEngineTest : public SpriteModelTest {};

// With a single sprite the result shows that sprite's frame and runs no action, even though
// looping was asked for.
TEST_F(QVModelSpriteContainerEngineTest, OneSpriteIsAStillImageEvenWhenALoopIsAsked) {
    auto container = containerOfSizedSprites(1);
    engine::SpriteFrame* frame = addFrame(*container->sprites()[0]);
    engine::Sprite* sprite = container->getSprite(1.0f, true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// The first sprite must have a frame: a frame on the second one does not help, and the failure is
// logged.
TEST_F(QVModelSpriteContainerEngineTest, AFirstSpriteWithoutAFrameGivesNothing) {
    auto container = containerOfSizedSprites(2);
    addFrame(*container->sprites()[1]);
    LogCapture log;
    EXPECT_EQ(container->getSprite(1.0f, true), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "QVBaseModelSpriteContainer::getSprite - a sprite model does not contain a sprite"}));
}

// Sprite 1 has no frame, so the animation holds only the frames of sprites 0 and 2.
TEST_F(QVModelSpriteContainerEngineTest, SeveralSpritesAnimateTheFramesTheyHave) {
    auto container = containerOfSizedSprites(3);
    setSpeed(*container, 2.0f);
    engine::SpriteFrame* first = addFrame(*container->sprites()[0]);
    engine::SpriteFrame* third = addFrame(*container->sprites()[2]);

    for (bool loop : {true, false}) {
        engine::Sprite* sprite = container->getSprite(0.2f, loop);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrame(), first);
        // A looping request wraps the Animate in a RepeatForever, otherwise in a Repeat; both are
        // found under kAnimationActionTag.
        engine::Action* action = sprite->getActionByTag(QVBaseModelSpriteContainer::kAnimationActionTag);
        ASSERT_NE(action, nullptr);
        engine::Animate* animate = nullptr;
        if (loop) {
            auto* forever = dynamic_cast<engine::RepeatForever*>(action);
            ASSERT_NE(forever, nullptr);
            animate = dynamic_cast<engine::Animate*>(forever->getInnerAction());
        } else {
            auto* once = dynamic_cast<engine::Repeat*>(action);
            ASSERT_NE(once, nullptr);
            animate = dynamic_cast<engine::Animate*>(once->getInnerAction());
        }
        ASSERT_NE(animate, nullptr);
        const engine::Animation* animation = animate->getAnimation();
        ASSERT_EQ(animation->getFrames().size(), 2u);
        EXPECT_EQ(animation->getFrames()[0]->getSpriteFrame(), first);
        EXPECT_EQ(animation->getFrames()[1]->getSpriteFrame(), third);
        // The expected delay is 1/30 divided by the 0.2 passed in and by the speed 2, about 0.0833
        // s per frame.
        EXPECT_EQ(animation->getDelayPerUnit(), static_cast<float>((1.0 / 30.0) / 0.2f / 2.0f));
    }
}

TEST_F(QVModelSpriteContainerEngineTest, FramesByIndexWrapAroundTheCount) {
    auto container = containerOfSizedSprites(3);
    std::vector<engine::SpriteFrame*> frames;
    for (const auto& sprite : container->sprites()) frames.push_back(addFrame(*sprite));
    // Indexes wrap modulo the count: 5 % 3 = 2, and 4294967295 % 3 = 0, so the largest unsigned
    // index gives the first frame.
    EXPECT_EQ(container->getSpriteFrame(5), frames[2]);
    EXPECT_EQ(container->getSpriteFrame(1), frames[1]);
    EXPECT_EQ(container->getSpriteFrame(4294967295u), frames[0]);
}

// Texture lookup does not wrap: index 2 with two sprites gives null, and index 0 gives null
// because that sprite has no image file.
TEST_F(QVModelSpriteContainerEngineTest, TexturesByIndexStopAtTheCount) {
    auto container = containerOfSizedSprites(2);
    writeImage(container->sprites()[1]->imagePath(), 4, 4);
    EXPECT_EQ(container->getTexture(0), nullptr);
    EXPECT_NE(container->getTexture(1), nullptr);
    EXPECT_EQ(container->getTexture(2), nullptr);
}
