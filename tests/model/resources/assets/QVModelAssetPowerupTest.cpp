/*
 * Tests the powerup asset. It checks the powerup's default name and the order and classes of its
 * attributes after the base asset's three. It checks that Ground Threshold can be empty and starts
 * empty while Duration cannot be empty. It also checks that the reward and chance getters turn
 * their float attributes into whole numbers by cutting toward zero. The tests are plain TEST cases
 * with no controller fixture.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/assets/QVModelAssetPowerup.h"

using engine::Vec2;

namespace {

std::shared_ptr<QVModelAssetPowerup> newPowerup() {
    // create() returns a generic model pointer, so it is cast to the powerup type to reach its
    // getters.
    return std::static_pointer_cast<QVModelAssetPowerup>(QVModelAssetPowerup::create());
}

void setFloat(QVModel& model, const char* name, float value) {
    // The attribute is looked up by name and cast to a float attribute, so the name must exist
    // with that class.
    model.attributeAs<QVAttributeFloat>(name)->setValue(value);
}

}  // namespace

TEST(ModelAssetPowerup, DeclaresItsAttributesAfterTheAssets) {
    auto powerup = newPowerup();
    EXPECT_EQ(powerup->name(), "Powerup");
    // The first three slots belong to the base asset, so the powerup's own table starts at index
    // 3.
    ASSERT_EQ(powerup->attributeCount(), 3u + QVBaseModelAssetPowerup::kAttributeCount);
    const struct {
        const char* name;
        const char* className;
    } expected[] = {
        {"Idle Animation", "QVAttributeAnimation"},       {"Powerup Type", "QVAttributeStringList"},
        {"Start Animation", "QVAttributeAnimation"},      {"Animation Placement", "QVAttributeStringList"},
        {"Animation Behaviour", "QVAttributeStringList"}, {"Idle Sound", "QVAttributeSound"},
        {"Start Sound", "QVAttributeSound"},              {"End Sound", "QVAttributeSound"},
        {"Reward Coins", "QVAttributeFloat"},             {"Show coin reward", "QVAttributeBool"},
        {"Reward Points", "QVAttributeFloat"},            {"Show points reward", "QVAttributeBool"},
        {"Duration", "QVAttributeFloat"},                 {"Appearance Chance", "QVAttributeFloat"},
        {"Camera Shake", "QVAttributeFloat"},             {"Camera Flash", "QVAttributeFloat"},
        {"Max Speed", "QVAttributePoint"},                {"Gravity", "QVAttributePoint"},
        {"Jump Force", "QVAttributePoint"},               {"Jump Counter", "QVAttributeFloat"},
        {"Jump Timeout", "QVAttributeFloat"},             {"Ground Threshold", "QVAttributeFloat"},
        {"Jump From Ground", "QVAttributeBool"},          {"Right Lean Force", "QVAttributeFloat"},
        {"Left Lean Force", "QVAttributeFloat"},          {"Game Speed Min", "QVAttributeFloat"},
        {"Game Speed Max", "QVAttributeFloat"},           {"Speed Increase", "QVAttributeFloat"},
        {"Friction", "QVAttributeFloat"},                 {"Time Warp", "QVAttributeFloat"},
        {"Velocity Drag", "QVAttributeFloat"},            {"Rotation Drag", "QVAttributeFloat"},
        {"Bounce Force", "QVAttributePoint"},             {"Bounce", "QVAttributeFloat"},
        {"Score Multiplier", "QVAttributeFloat"},         {"Air Drag", "QVAttributePoint"},
        {"Platform Friction", "QVAttributeFloat"},        {"Game Direction", "QVAttributeFloat"},
        {"Fixed Rotation", "QVAttributeBool"},
    };
    // This keeps the table length equal to kAttributeCount at compile time.
    static_assert(std::size(expected) == QVBaseModelAssetPowerup::kAttributeCount);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(powerup->attributeAt(3 + i)->name(), expected[i].name);
        EXPECT_STREQ(powerup->attributeAt(3 + i)->className(), expected[i].className);
    }
    auto* ground = powerup->attributeAs<QVAttributeFloat>("Ground Threshold");
    // Ground Threshold supports an empty state and starts in it, unlike Duration below.
    EXPECT_TRUE(ground->hasEmpty());
    EXPECT_TRUE(ground->isEmpty());
    EXPECT_FALSE(powerup->attributeAs<QVAttributeFloat>("Duration")->hasEmpty());
}

TEST(ModelAssetPowerup, RewardsAreTruncatedTowardZero) {
    const struct {
        float value;
        std::int32_t whole;
    } cases[] = {{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}};
    auto powerup = newPowerup();
    for (const auto& c : cases) {
        // All three attributes get the same value in each case, so one table checks the three
        // getters together.
        setFloat(*powerup, "Reward Coins", c.value);
        setFloat(*powerup, "Reward Points", c.value);
        setFloat(*powerup, "Appearance Chance", c.value);
        EXPECT_EQ(powerup->getRewardCoins(), c.whole);
        EXPECT_EQ(powerup->getRewardPoints(), c.whole);
        EXPECT_EQ(powerup->getAppearanceChance(), c.whole);
    }
}
