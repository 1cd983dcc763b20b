/*
 * Tests QVPGameplaySettings, the values that physics and movement read during play. It covers the
 * fixed defaults, the direction derived from the angle, and how world models, character components
 * and powerup assets overwrite those values. Saves nest by a depth counter: only the outermost
 * save takes a snapshot and only the outermost restore brings it back, while some values, such as
 * game speed and the deletion thresholds, are not restored. Applying a powerup saves first, so a
 * matching restore undoes it.
 */
#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"
#include "model/components/movement/QVModelComponentForcedMovement.h"
#include "model/resources/RecordRoundTrip.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "screens/QVPGameplaySettings.h"

using engine::Vec2;

// The angle, 12, is read from the general settings passed in. A default-built instance has angle 0
// but the same default gravity.
TEST(GameplaySettings, StartsFromTheFixedDefaults) {
    auto general = QVModelGeneralSettings::shared();
    general->attributeAs<QVAttributeFloat>("Game Angle Direction")->setValue(12.0f);
    QVPGameplaySettings settings(general);
    EXPECT_EQ(settings.getGravity(), Vec2(0.0f, -50.0f));
    EXPECT_EQ(settings.getUpForce(), Vec2(0.0f, 5.0f));
    EXPECT_EQ(settings.getCharacterFriction(), Vec2(0.8f, 1.0f));
    EXPECT_FLOAT_EQ(settings.getUpForceDuration(), 0.25f);
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 0.01f);
    EXPECT_FLOAT_EQ(settings.getVelocityScale(), 0.0f);
    EXPECT_FLOAT_EQ(settings.getGameSpeedMin(), 3.0f);
    EXPECT_FLOAT_EQ(settings.getGameSpeedMax(), 10.0f);
    EXPECT_FLOAT_EQ(settings.getGameSpeedIncrease(), 0.1f);
    EXPECT_FLOAT_EQ(settings.getSidesDeletionThreshold(), 550.0f);
    EXPECT_FLOAT_EQ(settings.getBackDeletionThreshold(), 300.0f);
    EXPECT_TRUE(settings.isForcedMovement());
    EXPECT_FALSE(settings.getMovementFlag());
    EXPECT_FLOAT_EQ(settings.getGameplayAngleDirection(), 12.0f);
    EXPECT_EQ(settings.saveDepth(), 0);
    EXPECT_FLOAT_EQ(QVPGameplaySettings().getGameplayAngleDirection(), 0.0f);
    EXPECT_EQ(QVPGameplaySettings().getGravity(), Vec2(0.0f, -50.0f));
}

// The direction is (cos a, -sin a), so 90 degrees gives (0, -1), a clockwise turn. fuzzyEquals
// allows for float sine and cosine that miss exact zeros.
TEST(GameplaySettings, GameplayDirectionTurnsClockwiseWithTheAngle) {
    QVPGameplaySettings settings;
    const struct {
        float degrees;
        Vec2 direction;
    } cases[] = {{0.0f, {1.0f, 0.0f}}, {90.0f, {0.0f, -1.0f}}, {-90.0f, {0.0f, 1.0f}}, {180.0f, {-1.0f, 0.0f}}};
    for (const auto& c : cases) {
        settings.setGameplayAngleDirection(c.degrees);
        EXPECT_TRUE(settings.getGameplayDirection().fuzzyEquals(c.direction, 1e-6f)) << c.degrees;
    }
}

// Two saves raise the depth to 2. The first restore only lowers it to 1, so gravity stays (1, 2);
// the second brings back the default (0, -50) and leaves the depth at 0.
TEST(GameplaySettings, OnlyTheOutermostRestoreBringsTheSavedValuesBack) {
    QVPGameplaySettings settings;
    settings.save();
    settings.save();
    settings.setGravity(1.0f, 2.0f);
    settings.restore();
    EXPECT_EQ(settings.getGravity(), Vec2(1.0f, 2.0f));
    settings.restore();
    EXPECT_EQ(settings.getGravity(), Vec2(0.0f, -50.0f));
    EXPECT_EQ(settings.saveDepth(), 0);
}

// Only the first save takes a snapshot, while friction is still its default 0. The second save
// does not capture 0.5, so after two restores friction is 0.
TEST(GameplaySettings, NestedSavesKeepTheStateBeforeTheFirst) {
    QVPGameplaySettings settings;
    settings.save();
    settings.setFriction(0.5f);
    settings.save();
    settings.setFriction(0.9f);
    settings.restore();
    settings.restore();
    EXPECT_FLOAT_EQ(settings.getFriction(), 0.0f);
}

// A restore at depth 0 changes no value and does not drive the depth below 0.
TEST(GameplaySettings, RestoreWithoutSaveChangesNothing) {
    QVPGameplaySettings settings;
    settings.setRestitution(0.3f);
    settings.restore();
    EXPECT_FLOAT_EQ(settings.getRestitution(), 0.3f);
    EXPECT_EQ(settings.saveDepth(), 0);
}

// Clearing the depth turns the next restore into a restore without a save, so the multiplier set
// after the save stays at 4.
TEST(GameplaySettings, ResetSaveDepthTurnsThePendingRestoreIntoANoOp) {
    QVPGameplaySettings settings;
    settings.save();
    settings.setScoreMultiplier(4.0f);
    settings.resetSaveDepth();
    settings.restore();
    EXPECT_FLOAT_EQ(settings.getScoreMultiplier(), 4.0f);
}

// Saved values come back bit for bit: no rounding to three decimals and no
// dependence on the locale's decimal separator.
TEST(GameplaySettings, RestoreGivesBackExactlyWhatWasSaved) {
    QVPGameplaySettings settings;
    settings.setGravity(0.0f, -9.8765f);
    settings.setMoveSpeed(1.0f / 3.0f, 1e-7f);
    settings.setGameplayAngleDirection(33.333333f);
    settings.setVelocityScale(0.123456789f);
    settings.setUpForceFromGround(true);
    settings.setFixedRotation(true);
    // The values include odd fractions and a tiny 1e-7, so any rounding would show. EXPECT_EQ,
    // rather than EXPECT_FLOAT_EQ, below demands the exact floats.
    const QVPGameplaySettings::Values before = settings.values();

    settings.save();
    settings.setGravity(5.0f, 5.0f);
    settings.setMoveSpeed(0.0f, 0.0f);
    settings.setGameplayAngleDirection(0.0f);
    settings.setVelocityScale(0.0f);
    settings.setUpForceFromGround(false);
    settings.setFixedRotation(false);
    settings.restore();

    EXPECT_EQ(settings.getGravity(), before.gravity);
    EXPECT_EQ(settings.getMoveSpeed(), before.moveSpeed);
    EXPECT_EQ(settings.getGameplayAngleDirection(), before.gameplayAngleDirection);
    EXPECT_EQ(settings.getVelocityScale(), before.velocityScale);
    EXPECT_TRUE(settings.getUpForceFromGround());
    EXPECT_TRUE(settings.isFixedRotation());
}

// Ground threshold, game speed and both deletion thresholds keep their values from after the save.
// Restore leaves the up-force counter at 0, not at the 3 set after the save.
TEST(GameplaySettings, RestoreLeavesTheUnsavedValuesAlone) {
    QVPGameplaySettings settings;
    settings.save();
    settings.setGroundThreshold(5.0f);
    settings.setGameSpeed(7.0f);
    settings.setSidesDeletionThreshold(1.0f);
    settings.setBackDeletionThreshold(2.0f);
    settings.setUpForceCounter(3.0f);
    settings.restore();
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 5.0f);
    EXPECT_FLOAT_EQ(settings.getGameSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(settings.getSidesDeletionThreshold(), 1.0f);
    EXPECT_FLOAT_EQ(settings.getBackDeletionThreshold(), 2.0f);
    EXPECT_FLOAT_EQ(settings.getUpForceCounter(), 0.0f);
}

TEST(GameplaySettings, TheInstanceIsMadeOnce) {
    EXPECT_EQ(QVPGameplaySettings::getInstance(), QVPGameplaySettings::getInstance());
}

namespace {

// Adds a float attribute of that name and value to the model, so the world model carries each
// value that applyWorldSettings reads by name.
void addFloat(QVModel& model, const char* name, float value) {
    (new QVAttributeFloat(name, &model))->setValue(value);
}

}  // namespace

// The editor's names differ from the getters': Time Warp sets the simulation time scale, Velocity
// Drag the velocity scale, Bounce the restitution, and Game Direction the angle. World values are
// taken as given, with none of the powerup conversions.
TEST(GameplaySettings, WorldSettingsComeFromTheWorldModel) {
    auto world = TestModel::make("World");
    (new QVAttributePoint("Gravity", world.get()))->setValue(Vec2(1.0f, -20.0f));
    addFloat(*world, "Time Warp", 0.5f);
    addFloat(*world, "Game Speed Min", 4.0f);
    addFloat(*world, "Game Speed Max", 8.0f);
    addFloat(*world, "Speed Increase", 0.2f);
    addFloat(*world, "Friction", 0.3f);
    addFloat(*world, "Velocity Drag", 0.9f);
    addFloat(*world, "Bounce", 0.4f);
    addFloat(*world, "Score Multiplier", 2.0f);
    addFloat(*world, "Game Direction", 45.0f);
    addFloat(*world, "Back Deletion Threshold", 100.0f);
    addFloat(*world, "Sides Deletion Threshold", 200.0f);

    QVPGameplaySettings settings;
    settings.applyWorldSettings(*world);
    EXPECT_EQ(settings.getGravity(), Vec2(1.0f, -20.0f));
    EXPECT_FLOAT_EQ(settings.getSimulationTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(settings.getGameSpeedMin(), 4.0f);
    EXPECT_FLOAT_EQ(settings.getGameSpeedMax(), 8.0f);
    EXPECT_FLOAT_EQ(settings.getGameSpeedIncrease(), 0.2f);
    EXPECT_FLOAT_EQ(settings.getFriction(), 0.3f);
    EXPECT_FLOAT_EQ(settings.getVelocityScale(), 0.9f);
    EXPECT_FLOAT_EQ(settings.getRestitution(), 0.4f);
    EXPECT_FLOAT_EQ(settings.getScoreMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(settings.getGameplayAngleDirection(), 45.0f);
    EXPECT_FLOAT_EQ(settings.getBackDeletionThreshold(), 100.0f);
    EXPECT_FLOAT_EQ(settings.getSidesDeletionThreshold(), 200.0f);
}

// The forced-movement component's Froce Min, 6, wins over the world's Game Speed Min, 4, and the
// deletion component's 900 wins over the world's 200. The hasAttribute checks add an attribute
// only when create has not already made it.
TEST(GameplaySettings, TheWorldsComponentsOverrideItsSpeedAndDeletionValues) {
    auto world = TestModel::make("World");
    addFloat(*world, "Game Speed Min", 4.0f);
    addFloat(*world, "Sides Deletion Threshold", 200.0f);
    auto forced = QVModelComponentForcedMovement::create();
    if (!forced->hasAttribute("Froce Min")) addFloat(*forced, "Froce Min", 3.0f);
    forced->attributeAs<QVAttributeFloat>("Froce Min")->setValue(6.0f);
    auto deletion = QVModelComponentDeletionThreshold::create();
    if (!deletion->hasAttribute("Sides Deletion Threshold")) addFloat(*deletion, "Sides Deletion Threshold", 550.0f);
    deletion->attributeAs<QVAttributeFloat>("Sides Deletion Threshold")->setValue(900.0f);
    world->appendChild(forced);
    world->appendChild(deletion);

    QVPGameplaySettings settings;
    settings.applyWorldSettings(*world);
    EXPECT_FLOAT_EQ(settings.getGameSpeedMin(), 6.0f);
    EXPECT_FLOAT_EQ(settings.getSidesDeletionThreshold(), 900.0f);
}

TEST(GameplaySettings, CharacterSettingsComeFromTheComponent) {
    // Max Speed sets the move speed, Air Drag the character friction and Direct Movement the
    // movement flag, all taken as given; a null component changes nothing.
    auto character = TestModel::make("Character");
    (new QVAttributePoint("Max Speed", character.get()))->setValue(Vec2(27.0f, 0.0f));
    (new QVAttributePoint("Air Drag", character.get()))->setValue(Vec2(1.0f, 1.0f));
    addFloat(*character, "Ground Threshold", 0.5f);
    (new QVAttributeBool("Forced Movement", character.get()))->setValue(false);
    (new QVAttributeBool("Direct Movement", character.get()))->setValue(true);

    QVPGameplaySettings settings;
    settings.applyCharacterSettings(character.get());
    EXPECT_EQ(settings.getMoveSpeed(), Vec2(27.0f, 0.0f));
    EXPECT_EQ(settings.getCharacterFriction(), Vec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 0.5f);
    EXPECT_FALSE(settings.isForcedMovement());
    EXPECT_TRUE(settings.getMovementFlag());
    // Values the component does not carry stay.
    EXPECT_EQ(settings.getUpForce(), Vec2(0.0f, 5.0f));

    settings.applyCharacterSettings(nullptr);
    EXPECT_EQ(settings.getMoveSpeed(), Vec2(27.0f, 0.0f));
}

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

// Editor values are scaled into gameplay units, and the expected pairs show each scale. Max speed
// (30, 60) becomes (10, 20), a third, and jump force (8, 40) becomes (2, 10), a quarter. Bounce
// force is halved. Lean forces, friction and bounce are divided by 100, and game speeds and their
// increase by 25. Time warp 25 becomes 0.5, platform friction 10 becomes 0.25, and air drag (20,
// 0) becomes character friction (0.8, 1). Gravity, counts, timeouts, drags, score multiplier and
// angle pass through as given.
TEST(GameplaySettings, PowerupOverridesTurnEditorValuesIntoGameplayUnits) {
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
    settings.applyPowerupOverrides(*powerup);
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
    // Applying the powerup saved before overriding, so a later restore undoes it.
    EXPECT_EQ(settings.saveDepth(), 1);
}

TEST(GameplaySettings, AnEmptyPowerupGroundThresholdLeavesTheSettingAlone) {
    QVPGameplaySettings settings;
    settings.setGroundThreshold(0.3f);
    settings.applyPowerupOverrides(*newPowerup());
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 0.3f);

    // A record that gives it a value makes it apply.
    auto source = newPowerup();
    auto* ground = source->attributeAs<QVAttributeFloat>("Ground Threshold");
    ground->setValue(5.0f);
    ground->setEmpty(false);
    auto loaded = newPowerup();
    // Copying through records checks that both the value and its non-empty flag survive being
    // written out and read back. The source itself is never applied.
    copyThroughRecords(*source, *loaded);
    settings.applyPowerupOverrides(*loaded);
    EXPECT_FLOAT_EQ(settings.getGroundThreshold(), 5.0f);
}

// Each applied powerup saves, which raises the depth to 2, but only the first snapshot counts. The
// inner restore keeps the second powerup's gravity, and the outer one brings back the exact values
// from before both, friction included.
TEST(GameplaySettings, NestedPowerupsSaveOnceAndRestoreTheStateBeforeTheFirst) {
    QVPGameplaySettings settings;
    settings.setGravity(0.0f, -9.8765f);
    settings.setFriction(0.123456f);
    const QVPGameplaySettings::Values before = settings.values();

    auto first = newPowerup();
    setPoint(*first, "Gravity", {0, -5});
    auto second = newPowerup();
    setPoint(*second, "Gravity", {0, -1});
    settings.applyPowerupOverrides(*first);
    settings.applyPowerupOverrides(*second);
    EXPECT_EQ(settings.getGravity(), Vec2(0, -1));
    EXPECT_EQ(settings.saveDepth(), 2);

    settings.restore();
    EXPECT_EQ(settings.getGravity(), Vec2(0, -1));
    settings.restore();
    EXPECT_EQ(settings.getGravity(), before.gravity);
    EXPECT_EQ(settings.getFriction(), before.friction);
    EXPECT_EQ(settings.getGameplayAngleDirection(), before.gameplayAngleDirection);
}
