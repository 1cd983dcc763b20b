/*
 * Tests for the level section model: its attribute order and defaults, how it keeps object
 * children apart from its other children, truncation of the play cooldown, change-only notices for
 * Muted and Solo, what a deep copy carries over, and a round trip through the attributes record.
 * Each test builds a fresh section with makeSection and works on it alone.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/ScreenTestSupport.h"
#include "model/resources/media/QVModelSound.h"

namespace {

std::shared_ptr<QVModelLevelSection> makeSection() {
    // create hands back a base pointer, so the static cast relies on QVModelLevelSection::create
    // building that exact type.
    return std::static_pointer_cast<QVModelLevelSection>(QVModelLevelSection::create());
}

}  // namespace

TEST(LevelSection, HasItsAttributesInRecordOrderWithAnOpenEnd) {
    auto section = makeSection();
    EXPECT_EQ(attributeNames(*section), (std::vector<std::string>{"Name", "Init Section", "Muted", "Solo",
                                                                  "Start Distance", "End Distance", "Width",
                                                                  "Play Cooldown"}));
    // The end distance starts at -1, which the test name reads as an open end, while the cooldown
    // counter starts at zero.
    EXPECT_EQ(section->getEndDistance(), -1.0f);
    EXPECT_FALSE(section->getInitSection());
    EXPECT_EQ(section->cooldownCounter, 0);
}

TEST(LevelSection, KeepsItsObjectChildrenInOrderOfAdding) {
    auto section = makeSection();
    auto object = QVModelObject::create();
    auto group = QVModelObjectGroup::create();
    auto sound = QVModelSound::create();
    section->appendChild(object);
    section->appendChild(sound);
    section->appendChild(group);
    EXPECT_EQ(section->children().size(), 3u);
    // objectList counts only object children: the sound is one of the three children but not an
    // object, so objectAt indexes objects alone and gives object then group.
    ASSERT_EQ(section->objectList().size(), 2u);
    EXPECT_EQ(section->objectAt(0), object);
    EXPECT_EQ(section->objectAt(1), group);
    // An index past the last object gives nullptr rather than failing.
    EXPECT_EQ(section->objectAt(2), nullptr);

    // Erasing the first object moves the group up to index 0, so the object list follows the
    // children as they change.
    section->eraseChild(object);
    EXPECT_EQ(section->objectAt(0), group);
    section->removeAllChildren(0);
    EXPECT_TRUE(section->objectList().empty());
}

TEST(LevelSection, PlayCooldownIsTruncated) {
    auto section = makeSection();
    // 2.7 reads back as 2, so the cooldown is cut toward zero, not rounded to 3.
    section->playCooldownAttribute()->setValue(2.7f);
    EXPECT_EQ(section->getPlayCooldown(), 2);
}

TEST(LevelSection, MutedAndSoloTellTheOwnerOnlyOfAChange) {
    auto section = makeSection();
    RecordingConsumer consumer;
    section->addConsumer(&consumer);
    section->setMuted(true);
    // Setting Muted to the value it already has changes nothing, so it sends no second notice.
    section->setMuted(true);
    section->setSolo(true);
    section->removeConsumer(&consumer);
    // Only the two real changes are recorded, one for Muted and one for Solo.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Muted 0", "attribute Solo 0"}));
    EXPECT_TRUE(section->getSolo());
}

TEST(LevelSection, ACopyKeepsTheRunValuesAndRefillsItsObjects) {
    auto section = makeSection();
    section->appendChild(QVModelObject::create());
    section->cooldownCounter = 3;
    section->placedDistance = 120.0f;
    // The copy keeps the run-time fields cooldownCounter and placedDistance and holds a new object
    // of its own, not the source's object.
    auto copy = std::static_pointer_cast<QVModelLevelSection>(section->clone(true, false));
    EXPECT_EQ(copy->cooldownCounter, 3);
    EXPECT_EQ(copy->placedDistance, 120.0f);
    ASSERT_EQ(copy->objectList().size(), 1u);
    EXPECT_NE(copy->objectAt(0), section->objectAt(0));
}

TEST(LevelSection, RecordRoundTrip) {
    auto section = makeSection();
    section->initSectionAttribute()->setValue(true);
    section->startDistanceAttribute()->setValue(250.0f);
    section->endDistanceAttribute()->setValue(900.0f);
    section->widthAttribute()->setValue(640.0f);
    section->playCooldownAttribute()->setValue(3.0f);
    section->setSolo(true);
    // Every value set above is expected back on the section read from the record, Solo included.
    auto read = throughAttributesRecord(*section);
    EXPECT_TRUE(read->getInitSection());
    EXPECT_TRUE(read->getSolo());
    EXPECT_EQ(read->startDistanceAttribute()->value(), 250.0f);
    EXPECT_EQ(read->getEndDistance(), 900.0f);
    EXPECT_EQ(read->getWidth(), 640.0f);
    EXPECT_EQ(read->getPlayCooldown(), 3);
}
