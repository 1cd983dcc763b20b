#include <gtest/gtest.h>

#include "screens/QVPGameplaySettings.h"

using engine::Vec2;

TEST(GameplaySettings, StartsFromTheFixedDefaults) {
    QVPGameplaySettings settings(12.0f);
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
}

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

TEST(GameplaySettings, RestoreWithoutSaveChangesNothing) {
    QVPGameplaySettings settings;
    settings.setRestitution(0.3f);
    settings.restore();
    EXPECT_FLOAT_EQ(settings.getRestitution(), 0.3f);
    EXPECT_EQ(settings.saveDepth(), 0);
}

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
