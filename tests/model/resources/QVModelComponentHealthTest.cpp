/*
 * Tests QVModelComponentHealth. They cover its seven attributes and their defaults, truncation of
 * the float-backed Lives and Health to whole numbers, its type ancestry, the reset of remaining
 * lives on copy, and a record round trip.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelCompound.h"
#include "model/resources/RecordRoundTrip.h"

namespace {

// create returns a base model pointer, so it is cast down to the health type.
std::shared_ptr<QVModelComponentHealth> newHealth() {
    return std::static_pointer_cast<QVModelComponentHealth>(QVModelComponentHealth::create());
}

}  // namespace

TEST(ModelComponentHealth, StartsWithOneLifeAndItsAttributesInOrder) {
    auto health = newHealth();
    const char* names[] = {"Name", "Self", "Taking Damage Anim.", "Taking Damage Sound", "Death Delay", "Health", "Lives"};
    ASSERT_EQ(health->attributeCount(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(health->attributeAt(i)->name(), names[i]);
    EXPECT_EQ(health->name(), "Health");
    EXPECT_EQ(health->getHealth(), 1);
    EXPECT_EQ(health->getLives(), 1);
    EXPECT_FLOAT_EQ(health->getDeathDelay(), 0.0f);
    EXPECT_EQ(health->getRemainingLives(), 1);
    EXPECT_FALSE(health->getTakingDamageAnim());
    EXPECT_FALSE(health->getTakingDamageSound());
}

// Each value goes into both attributes, and both getters must agree. For example, 2.9 gives 2,
// -0.5 gives 0 and -2.9 gives -2, so the value moves toward zero. 1e20, beyond the int32 range,
// gives the int32 maximum instead of overflowing.
TEST(ModelComponentHealth, LivesAndHealthAreTruncatedTowardZero) {
    const struct {
        float value;
        std::int32_t whole;
    } cases[] = {{2.9f, 2}, {-0.5f, 0}, {-2.9f, -2}, {1e20f, std::numeric_limits<std::int32_t>::max()}};
    auto health = newHealth();
    for (const auto& c : cases) {
        health->attributeAs<QVAttributeFloat>("Lives")->setValue(c.value);
        health->attributeAs<QVAttributeFloat>("Health")->setValue(c.value);
        EXPECT_EQ(health->getLives(), c.whole) << c.value;
        EXPECT_EQ(health->getHealth(), c.whole) << c.value;
    }
}

// The type is a kind of component and of QVModel but not of QVModelCompound.
TEST(ModelComponentHealth, IsAComponentAndAModelOnly) {
    auto health = newHealth();
    EXPECT_TRUE(health->isKindOf(QVModelComponentHealth::staticTypeId()));
    EXPECT_TRUE(health->isKindOf(QVModelComponent::staticTypeId()));
    EXPECT_TRUE(health->isKindOf(QVModel::staticTypeId()));
    EXPECT_FALSE(health->isKindOf(QVModelCompound::staticTypeId()));
}

// Remaining lives is set to 0 on the source, but the copy starts at 1 while still carrying the 3
// configured lives.
TEST(ModelComponentHealth, ACopyStartsWithOneRemainingLife) {
    auto health = newHealth();
    health->attributeAs<QVAttributeFloat>("Lives")->setValue(3.0f);
    health->setRemainingLives(0);
    auto copy = std::static_pointer_cast<QVModelComponentHealth>(health->clone(false, false));
    EXPECT_EQ(copy->getRemainingLives(), 1);
    EXPECT_EQ(copy->getLives(), 3);
}

// The shared controller is cleaned first, as in the other round-trip tests. The comparison then
// checks both the whole attributes record and two values read back.
TEST(ModelComponentHealth, RecordRoundTrip) {
    QVModelController::shared()->clean();
    auto health = newHealth();
    health->attributeAs<QVAttributeFloat>("Death Delay")->setValue(0.75f);
    health->attributeAs<QVAttributeFloat>("Lives")->setValue(4.0f);
    auto loaded = newHealth();
    copyThroughRecords(*health, *loaded);
    EXPECT_EQ(attributesRecord(*loaded), attributesRecord(*health));
    EXPECT_FLOAT_EQ(loaded->getDeathDelay(), 0.75f);
    EXPECT_EQ(loaded->getLives(), 4);
}
