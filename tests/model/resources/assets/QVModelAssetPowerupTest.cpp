#include <gtest/gtest.h>

#include <iterator>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/resources/RecordRoundTrip.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "screens/QVPGameplaySettings.h"

using engine::Vec2;

namespace {

std::shared_ptr<QVModelAssetPowerup> newPowerup() {
    return std::static_pointer_cast<QVModelAssetPowerup>(QVModelAssetPowerup::create());
}

void setFloat(QVModel& model, const char* name, float value) {
    model.attributeAs<QVAttributeFloat>(name)->setValue(value);
}

void setPoint(QVModel& model, const char* name, Vec2 value) {
    model.attributeAs<QVAttributePoint>(name)->setValue(value);
}

}  // namespace

TEST(ModelAssetPowerup, DeclaresItsAttributesAfterTheAssets) {
    auto powerup = newPowerup();
    EXPECT_EQ(powerup->name(), "Powerup");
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
    static_assert(std::size(expected) == QVBaseModelAssetPowerup::kAttributeCount);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(powerup->attributeAt(3 + i)->name(), expected[i].name);
        EXPECT_STREQ(powerup->attributeAt(3 + i)->className(), expected[i].className);
    }
    auto* ground = powerup->attributeAs<QVAttributeFloat>("Ground Threshold");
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
        setFloat(*powerup, "Reward Coins", c.value);
        setFloat(*powerup, "Reward Points", c.value);
        setFloat(*powerup, "Appearance Chance", c.value);
        EXPECT_EQ(powerup->getRewardCoins(), c.whole);
        EXPECT_EQ(powerup->getRewardPoints(), c.whole);
        EXPECT_EQ(powerup->getAppearanceChance(), c.whole);
    }
}

TEST(ModelAssetPowerup, OverridesTurnEditorValuesIntoGameplayUnits) {
    auto powerup = newPowerup();
    setPoint(*powerup, "Max Speed", {30, 60});
    setPoint(*powerup, "Gravity", {1, -20});
    setPoint(*powerup, "Jump Force", {8, 40});
    setFloat(*powerup, "Jump Counter", 2);
    setFloat(*powerup, "Jump Timeout", 0.5f);
    powerup->attributeAs<QVAttributeBool>("Jump From Ground")->setValue(true);
    setFloat(*powerup, "Right Lean Force", 50);
    setFloat(*powerup, "Left Lean Force", 25);
    setFloat(*powerup, "Game Speed Min", 50);
    setFloat(*powerup, "Game Speed Max", 100);
    setFloat(*powerup, "Speed Increase", 5);
    setFloat(*powerup, "Friction", 30);
    setFloat(*powerup, "Time Warp", 25);
    setFloat(*powerup, "Velocity Drag", 0.9f);
    setFloat(*powerup, "Rotation Drag", 0.8f);
    setPoint(*powerup, "Bounce Force", {4, 10});
    setFloat(*powerup, "Bounce", 40);
    setFloat(*powerup, "Score Multiplier", 3);
    setPoint(*powerup, "Air Drag", {20, 0});
    setFloat(*powerup, "Platform Friction", 10);
    setFloat(*powerup, "Game Direction", 90);
    powerup->attributeAs<QVAttributeBool>("Fixed Rotation")->setValue(true);

    QVPGameplaySettings settings;
    powerup->applyGameplayOverrides(settings);
    const struct {
        const char* what;
        Vec2 actual, expected;
    } vectors[] = {
        {"move speed", settings.getMoveSpeed(), {10, 20}},
        {"gravity", settings.getGravity(), {1, -20}},
        {"up force", settings.getUpForce(), {2, 10}},
        {"bounce force", settings.getBounceForce(), {2, 5}},
        {"character friction", settings.getCharacterFriction(), {0.8f, 1}},
    };
    for (const auto& v : vectors) EXPECT_TRUE(v.actual.fuzzyEquals(v.expected, 1e-6f)) << v.what;
    const struct {
        const char* what;
        float actual, expected;
    } numbers[] = {
        {"up force counter", settings.getUpForceCounter(), 2},
        {"up force duration", settings.getUpForceDuration(), 0.5f},
        {"right lean force", settings.getRightLeanForce(), 0.5f},
        {"left lean force", settings.getLeftLeanForce(), 0.25f},
        {"game speed min", settings.getGameSpeedMin(), 2},
        {"game speed max", settings.getGameSpeedMax(), 4},
        {"game speed increase", settings.getGameSpeedIncrease(), 0.2f},
        {"friction", settings.getFriction(), 0.3f},
        {"simulation time scale", settings.getSimulationTimeScale(), 0.5f},
        {"velocity scale", settings.getVelocityScale(), 0.9f},
        {"rotation scale", settings.getRotationScale(), 0.8f},
        {"restitution", settings.getRestitution(), 0.4f},
        {"score multiplier", settings.getScoreMultiplier(), 3},
        {"platform friction", settings.getPlatformFriction(), 0.25f},
        {"gameplay angle", settings.getGameplayAngleDirection(), 90},
    };
    for (const auto& n : numbers) EXPECT_FLOAT_EQ(n.actual, n.expected) << n.what;
    EXPECT_TRUE(settings.getUpForceFromGround());
    EXPECT_TRUE(settings.isFixedRotation());
    EXPECT_EQ(settings.saveDepth(), 1);
}

TEST(ModelAssetPowerup, AnEmptyGroundThresholdLeavesTheSettingAlone) {
    QVPGameplaySettings settings;
    settings.setGroundThreshold(0.3f);
    newPowerup()->applyGameplayOverrides(settings);
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 0.3f);

    // A record that gives it a value makes it apply.
    auto source = newPowerup();
    auto* ground = source->attributeAs<QVAttributeFloat>("Ground Threshold");
    ground->setValue(5.0f);
    ground->setEmpty(false);
    auto loaded = newPowerup();
    copyThroughRecords(*source, *loaded);
    loaded->applyGameplayOverrides(settings);
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 5.0f);
}

TEST(ModelAssetPowerup, NestedPowerupsSaveOnceAndRestoreTheStateBeforeTheFirst) {
    QVPGameplaySettings settings;
    settings.setGravity(0.0f, -9.8765f);
    settings.setFriction(0.123456f);
    const QVPGameplaySettings::Values before = settings.values();

    auto first = newPowerup();
    setPoint(*first, "Gravity", {0, -5});
    auto second = newPowerup();
    setPoint(*second, "Gravity", {0, -1});
    first->applyGameplayOverrides(settings);
    second->applyGameplayOverrides(settings);
    EXPECT_EQ(settings.getGravity(), Vec2(0, -1));
    EXPECT_EQ(settings.saveDepth(), 2);

    settings.restore();
    EXPECT_EQ(settings.getGravity(), Vec2(0, -1));
    settings.restore();
    EXPECT_EQ(settings.getGravity(), before.gravity);
    EXPECT_EQ(settings.getFriction(), before.friction);
    EXPECT_EQ(settings.getGameplayAngleDirection(), before.gameplayAngleDirection);
}

TEST(ModelAssetPowerup, TheSharedSettingsAreTheDefaultTarget) {
    auto powerup = newPowerup();
    setPoint(*powerup, "Max Speed", {3, 3});
    QVPGameplaySettings* shared = QVPGameplaySettings::getInstance();
    powerup->applyGameplayOverrides();
    EXPECT_EQ(shared->getMoveSpeed(), Vec2(1, 1));
    shared->restore();
    EXPECT_EQ(shared->getMoveSpeed(), Vec2(0, 0));
}
