#pragma once

#include <memory>

#include "engine/math/Vec2.h"

class QVBaseModelAssetPowerup;
class QVModel;
class QVModelGeneralSettings;

// The run-time copy of the numbers that steer 2D play. Worlds and characters
// copy their values in when they are built; power-ups change values for a
// while and put them back through the nested save and restore. Main thread only.
class QVPGameplaySettings {
public:
    // Every value the 2D world reads; a new instance fills them from the
    // general settings' gameplay defaults.
    struct Values {
        engine::Vec2 gravity;
        engine::Vec2 moveSpeed;
        engine::Vec2 bounceForce;
        engine::Vec2 upForce;
        float upForceDuration = 0.0f;
        float upForceCounter = 0.0f;
        float groundThreshold = 0.0f;
        float leftLeanForce = 0.0f;
        float rightLeanForce = 0.0f;
        float simulationTimeScale = 0.0f;
        float friction = 0.0f;
        engine::Vec2 characterFriction;
        float velocityScale = 0.0f;
        float rotationScale = 0.0f;
        float restitution = 0.0f;
        float platformFriction = 0.0f;
        float scoreMultiplier = 0.0f;
        bool upForceFromGround = false;
        bool directMovement = false;
        bool forcedMovement = false;
        bool fixedRotation = false;
        bool imageDirection = false;
        float gameSpeedMin = 0.0f;
        float gameSpeedMax = 0.0f;
        float gameSpeed = 0.0f;
        float gameSpeedIncrease = 0.0f;
        float gameplayAngleDirection = 0.0f;
        float sidesDeletionThreshold = 0.0f;
        float backDeletionThreshold = 0.0f;
    };

    // The process-wide instance, made on first use and never destroyed; its
    // gameplay angle comes from the general settings' "Game Angle Direction".
    static QVPGameplaySettings* getInstance();

    // A fresh instance with the general settings' fixed gameplay defaults and
    // their gameplay angle (degrees); without a model, the same defaults and 0.
    explicit QVPGameplaySettings(std::shared_ptr<QVModelGeneralSettings> generalSettings = nullptr);

    engine::Vec2 getGravity() const { return values_.gravity; }
    engine::Vec2 getMoveSpeed() const { return values_.moveSpeed; }
    engine::Vec2 getBounceForce() const { return values_.bounceForce; }
    engine::Vec2 getUpForce() const { return values_.upForce; }
    float getUpForceDuration() const { return values_.upForceDuration; }
    float getUpForceCounter() const { return values_.upForceCounter; }
    float getGroundThreshold() const { return values_.groundThreshold; }
    float getLeftLeanForce() const { return values_.leftLeanForce; }
    float getRightLeanForce() const { return values_.rightLeanForce; }
    float getSimulationTimeScale() const { return values_.simulationTimeScale; }
    float getFriction() const { return values_.friction; }
    engine::Vec2 getCharacterFriction() const { return values_.characterFriction; }
    float getVelocityScale() const { return values_.velocityScale; }
    float getRotationScale() const { return values_.rotationScale; }
    float getRestitution() const { return values_.restitution; }
    float getPlatformFriction() const { return values_.platformFriction; }
    float getScoreMultiplier() const { return values_.scoreMultiplier; }
    bool getUpForceFromGround() const { return values_.upForceFromGround; }
    bool getMovementFlag() const { return values_.directMovement; }
    bool isForcedMovement() const { return values_.forcedMovement; }
    bool isFixedRotation() const { return values_.fixedRotation; }
    bool isImageDirection() const { return values_.imageDirection; }
    float getGameSpeedMin() const { return values_.gameSpeedMin; }
    float getGameSpeedMax() const { return values_.gameSpeedMax; }
    float getGameSpeed() const { return values_.gameSpeed; }
    float getGameSpeedIncrease() const { return values_.gameSpeedIncrease; }
    float getGameplayAngleDirection() const { return values_.gameplayAngleDirection; }
    float getSidesDeletionThreshold() const { return values_.sidesDeletionThreshold; }
    float getBackDeletionThreshold() const { return values_.backDeletionThreshold; }
    const Values& values() const { return values_; }

    // The unit vector of the gameplay angle, measured clockwise in degrees.
    engine::Vec2 getGameplayDirection() const;

    void setGravity(const engine::Vec2& gravity) { values_.gravity = gravity; }
    void setGravity(float x, float y) { values_.gravity = {x, y}; }
    void setMoveSpeed(float x, float y) { values_.moveSpeed = {x, y}; }
    void setBounceForce(const engine::Vec2& force) { values_.bounceForce = force; }
    void setBounceForce(float x, float y) { values_.bounceForce = {x, y}; }
    void setUpForce(const engine::Vec2& force) { values_.upForce = force; }
    void setUpForceDuration(float duration) { values_.upForceDuration = duration; }
    void setUpForceCounter(float counter) { values_.upForceCounter = counter; }
    void setGroundThreshold(float threshold) { values_.groundThreshold = threshold; }
    void setLeftLeanForce(float force) { values_.leftLeanForce = force; }
    void setRightLeanForce(float force) { values_.rightLeanForce = force; }
    void setSimulationTimeScale(float scale) { values_.simulationTimeScale = scale; }
    void setFriction(float friction) { values_.friction = friction; }
    void setCharacterFriction(const engine::Vec2& friction) { values_.characterFriction = friction; }
    void setCharacterFriction(float x, float y) { values_.characterFriction = {x, y}; }
    void setVelocityScale(float scale) { values_.velocityScale = scale; }
    void setRotationScale(float scale) { values_.rotationScale = scale; }
    void setRestitution(float restitution) { values_.restitution = restitution; }
    void setPlatformFriction(float friction) { values_.platformFriction = friction; }
    void setScoreMultiplier(float multiplier) { values_.scoreMultiplier = multiplier; }
    void setUpForceFromGround(bool fromGround) { values_.upForceFromGround = fromGround; }
    void setFixedRotation(bool fixed) { values_.fixedRotation = fixed; }
    void setGameSpeedMin(float speed) { values_.gameSpeedMin = speed; }
    void setGameSpeedMax(float speed) { values_.gameSpeedMax = speed; }
    void setGameSpeed(float speed) { values_.gameSpeed = speed; }
    void setGameSpeedIncrease(float increase) { values_.gameSpeedIncrease = increase; }
    void setGameplayAngleDirection(float degrees) { values_.gameplayAngleDirection = degrees; }
    void setSidesDeletionThreshold(float threshold) { values_.sidesDeletionThreshold = threshold; }
    void setBackDeletionThreshold(float threshold) { values_.backDeletionThreshold = threshold; }

    // Takes the values of a 2D world screen model, or of its forced-movement and
    // deletion-threshold components where it has them. A value whose attribute
    // the model lacks stays as it is.
    void applyWorldSettings(const QVModel& world);
    // Takes the values of a character gameplay-settings component; none changes nothing.
    void applyCharacterSettings(const QVModel* characterSettings);
    // Saves (the outermost save keeps the values) and puts the power-up's values in
    // force, in editor units turned into these. A power-up whose attribute is missing or
    // of another class gives 0; its ground threshold applies only once it has a value.
    void applyPowerupOverrides(const QVBaseModelAssetPowerup& powerup);

    // Nested save: only the outermost save keeps the values, and only the
    // outermost restore brings them back. The values are kept as they are, so
    // a restore gives back exactly what was saved.
    void save();
    void restore();
    // The power-ups' name for save.
    void pushState() { save(); }
    // Forgets pending saves (the kept values stay); a later restore does nothing.
    void resetSaveDepth() { saveDepth_ = 0; }
    int saveDepth() const { return saveDepth_; }

private:
    std::shared_ptr<QVModelGeneralSettings> generalSettings_;
    Values values_;
    Values savedValues_;
    int saveDepth_ = 0;
};
