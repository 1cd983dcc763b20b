/*
 * Keeps the values that steer 2D play in one Values record. The record is filled first from the
 * general settings' gameplay defaults, then overwritten as world, character and power-up models
 * are applied. The anonymous helpers read a named attribute of one attribute class. The take
 * overloads leave their target untouched when that attribute is absent, while floatOf, boolOf and
 * pointOf give zero for it. Power-up overrides call pushState before writing anything, so a later
 * restore can bring back the fields copySavedValues lists, as the outermost save kept them.
 */
#include "screens/QVPGameplaySettings.h"

#include <cmath>
#include <string>

#include "model/QVModel.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/components/movement/QVModelComponentForcedMovement.h"
#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"
#include "model/resources/assets/QVBaseModelAssetPowerup.h"

namespace {

// The values a save keeps; the ground threshold, the movement flags, the
// current game speed and the deletion distances are not among them.
void copySavedValues(const QVPGameplaySettings::Values& from, QVPGameplaySettings::Values& to) {
    to.moveSpeed = from.moveSpeed;
    to.gravity = from.gravity;
    to.upForce = from.upForce;
    to.upForceCounter = from.upForceCounter;
    to.upForceDuration = from.upForceDuration;
    to.upForceFromGround = from.upForceFromGround;
    to.rightLeanForce = from.rightLeanForce;
    to.leftLeanForce = from.leftLeanForce;
    to.gameSpeedMin = from.gameSpeedMin;
    to.gameSpeedMax = from.gameSpeedMax;
    to.gameSpeedIncrease = from.gameSpeedIncrease;
    to.friction = from.friction;
    to.simulationTimeScale = from.simulationTimeScale;
    to.velocityScale = from.velocityScale;
    to.rotationScale = from.rotationScale;
    to.bounceForce = from.bounceForce;
    to.restitution = from.restitution;
    to.scoreMultiplier = from.scoreMultiplier;
    to.characterFriction = from.characterFriction;
    to.platformFriction = from.platformFriction;
    to.gameplayAngleDirection = from.gameplayAngleDirection;
    to.fixedRotation = from.fixedRotation;
}

// Each copies the attribute's value when the model has it under that name and class.
void take(const QVModel& model, const char* name, float& value) {
    if (auto* attribute = model.attributeAs<QVAttributeFloat>(name)) value = attribute->value();
}

void take(const QVModel& model, const char* name, bool& value) {
    if (auto* attribute = model.attributeAs<QVAttributeBool>(name)) value = attribute->value();
}

void take(const QVModel& model, const char* name, engine::Vec2& value) {
    if (auto* attribute = model.attributeAs<QVAttributePoint>(name)) value = attribute->value();
}

// A power-up's value, 0 when it lacks the attribute under that name and class.
float floatOf(const QVModel& model, const char* name) {
    auto* attribute = model.attributeAs<QVAttributeFloat>(name);
    return attribute ? attribute->value() : 0.0f;
}

// False both when the attribute is missing and when it holds false, so a power-up without the flag
// switches it off instead of keeping the current setting.
bool boolOf(const QVModel& model, const char* name) {
    auto* attribute = model.attributeAs<QVAttributeBool>(name);
    return attribute && attribute->value();
}

// The zero vector for a missing attribute, so a power-up without one writes zero gravity, jump
// force or bounce force rather than leaving the old value.
engine::Vec2 pointOf(const QVModel& model, const char* name) {
    auto* attribute = model.attributeAs<QVAttributePoint>(name);
    return attribute ? attribute->value() : engine::Vec2();
}

}  // namespace

QVPGameplaySettings* QVPGameplaySettings::getInstance() {
    // The shared general settings are handed to the constructor. If they are null, the
    // constructor's fallback defaults and a 0 degree angle apply.
    static QVPGameplaySettings* instance = new QVPGameplaySettings(QVModelGeneralSettings::shared());
    return instance;
}

QVPGameplaySettings::QVPGameplaySettings(std::shared_ptr<QVModelGeneralSettings> generalSettings)
    : generalSettings_(std::move(generalSettings)) {
    // Used only when no general settings model was given; it is declared here so the reference
    // below stays valid for the whole constructor.
    const QVBaseModelGeneralSettings::GameplayDefaults fallback;
    const auto& defaults = generalSettings_ ? generalSettings_->gameplayDefaults() : fallback;
    values_.gravity = defaults.gravity;
    values_.moveSpeed = defaults.moveSpeed;
    values_.bounceForce = defaults.bounceForce;
    values_.upForce = defaults.upForce;
    values_.upForceDuration = defaults.upForceDuration;
    values_.upForceCounter = defaults.upForceCounter;
    values_.groundThreshold = defaults.groundThreshold;
    values_.leftLeanForce = defaults.leftLeanForce;
    values_.rightLeanForce = defaults.rightLeanForce;
    values_.simulationTimeScale = defaults.simulationTimeScale;
    values_.friction = defaults.friction;
    values_.characterFriction = defaults.characterFriction;
    // The defaults hold a damping amount, and this field keeps its complement: a damping of 0.1
    // gives a velocity scale of 0.9.
    values_.velocityScale = 1.0f - defaults.velocityDamping;
    values_.rotationScale = defaults.rotationScale;
    values_.restitution = defaults.restitution;
    values_.platformFriction = defaults.platformFriction;
    values_.scoreMultiplier = defaults.scoreMultiplier;
    values_.upForceFromGround = defaults.upForceFromGround;
    values_.directMovement = defaults.unnamedFlag1;
    values_.forcedMovement = defaults.unnamedFlag2;
    values_.fixedRotation = defaults.fixedRotation;
    values_.imageDirection = defaults.unnamedFlag3;
    values_.gameSpeedMin = defaults.gameSpeedMin;
    values_.gameSpeedMax = defaults.gameSpeedMax;
    values_.gameSpeed = defaults.unnamedValue3;
    values_.gameSpeedIncrease = defaults.gameSpeedIncrease;
    // The gameplay angle is the one value taken from outside the defaults record. Without a model
    // it is 0 degrees, which getGameplayDirection turns into (1, 0).
    values_.gameplayAngleDirection = generalSettings_ ? generalSettings_->gameAngleDirection() : 0.0f;
    values_.sidesDeletionThreshold = defaults.unnamedValue2;
    values_.backDeletionThreshold = defaults.unnamedValue1;
}

// Looks up the first forced-movement and deletion-threshold children once. When one is present,
// the matching values are read only from it, and the world's own attributes of those names are
// ignored, even where the component lacks them.
void QVPGameplaySettings::applyWorldSettings(const QVModel& world) {
    const std::shared_ptr<QVModel> forced = world.firstChildOfClass<QVModelComponentForcedMovement>();
    const std::shared_ptr<QVModel> deletion = world.firstChildOfClass<QVModelComponentDeletionThreshold>();
    take(world, "Gravity", values_.gravity);
    take(world, "Time Warp", values_.simulationTimeScale);
    // The component's first attribute is spelled so in the data.
    if (forced) take(*forced, "Froce Min", values_.gameSpeedMin);
    else take(world, "Game Speed Min", values_.gameSpeedMin);
    if (forced) take(*forced, "Force Max", values_.gameSpeedMax);
    else take(world, "Game Speed Max", values_.gameSpeedMax);
    if (forced) take(*forced, "Force Increase", values_.gameSpeedIncrease);
    else take(world, "Speed Increase", values_.gameSpeedIncrease);
    take(world, "Friction", values_.friction);
    // Taken as stored, without the 1 - damping conversion the constructor applies to the default.
    take(world, "Velocity Drag", values_.velocityScale);
    take(world, "Bounce", values_.restitution);
    take(world, "Score Multiplier", values_.scoreMultiplier);
    take(world, "Game Direction", values_.gameplayAngleDirection);
    take(deletion ? *deletion : world, "Sides Deletion Threshold", values_.sidesDeletionThreshold);
    take(deletion ? *deletion : world, "Back Deletion Threshold", values_.backDeletionThreshold);
}

// Touches none of the fields applyWorldSettings sets, so the two may run in either order and still
// give the same values.
void QVPGameplaySettings::applyCharacterSettings(const QVModel* characterSettings) {
    if (!characterSettings) return;
    const QVModel& character = *characterSettings;
    take(character, "Max Speed", values_.moveSpeed);
    take(character, "Bounce Force", values_.bounceForce);
    take(character, "Jump Force", values_.upForce);
    take(character, "Jump Timeout", values_.upForceDuration);
    take(character, "Jump Counter", values_.upForceCounter);
    take(character, "Ground Threshold", values_.groundThreshold);
    take(character, "Jump From Ground", values_.upForceFromGround);
    take(character, "Right Lean Force", values_.rightLeanForce);
    take(character, "Left Lean Force", values_.leftLeanForce);
    take(character, "Platform Friction", values_.platformFriction);
    take(character, "Rotation Drag", values_.rotationScale);
    // Copied as stored here, while applyPowerupOverrides turns a power-up's Air Drag percentages
    // into 1 - value/100.
    take(character, "Air Drag", values_.characterFriction);
    take(character, "Direct Movement", values_.directMovement);
    take(character, "Forced Movement", values_.forcedMovement);
    take(character, "Fixed Rotation", values_.fixedRotation);
    take(character, "Image Direction", values_.imageDirection);
}

// pushState must come before the setters so the values in force before this power-up are the ones
// kept; with a save already pending, only the depth grows.
void QVPGameplaySettings::applyPowerupOverrides(const QVBaseModelAssetPowerup& powerup) {
    pushState();
    const engine::Vec2 maxSpeed = pointOf(powerup, "Max Speed");
    // Editor speeds are divided by 3: a Max Speed of (30, 15) becomes a move speed of (10, 5).
    setMoveSpeed(maxSpeed.x / 3.0f, maxSpeed.y / 3.0f);
    setGravity(pointOf(powerup, "Gravity"));
    // A Jump Force of (0, 400) becomes an up force of (0, 100).
    setUpForce(pointOf(powerup, "Jump Force") / 4.0f);
    setUpForceCounter(floatOf(powerup, "Jump Counter"));
    setUpForceDuration(floatOf(powerup, "Jump Timeout"));
    auto* groundThreshold = powerup.attributeAs<QVAttributeFloat>("Ground Threshold");
    // isEmpty lets an attribute that exists but holds no value leave the current threshold alone.
    // Every other setter here writes unconditionally.
    if (groundThreshold && !groundThreshold->isEmpty()) setGroundThreshold(groundThreshold->value());
    setUpForceFromGround(boolOf(powerup, "Jump From Ground"));
    // Lean forces are divided by 100, so 250 gives 2.5.
    setRightLeanForce(floatOf(powerup, "Right Lean Force") / 100.0f);
    setLeftLeanForce(floatOf(powerup, "Left Lean Force") / 100.0f);
    // Game speeds are divided by 25, so a Game Speed Min of 50 gives 2.
    setGameSpeedMin(floatOf(powerup, "Game Speed Min") / 25.0f);
    setGameSpeedMax(floatOf(powerup, "Game Speed Max") / 25.0f);
    setGameSpeedIncrease(floatOf(powerup, "Speed Increase") / 25.0f);
    setFriction(floatOf(powerup, "Friction") / 100.0f);
    // A Time Warp of 50 gives a time scale of 1, and a missing one stops time with 0.
    setSimulationTimeScale(floatOf(powerup, "Time Warp") / 50.0f);
    // Velocity Drag, Rotation Drag and Score Multiplier are taken unscaled.
    setVelocityScale(floatOf(powerup, "Velocity Drag"));
    setRotationScale(floatOf(powerup, "Rotation Drag"));
    setBounceForce(pointOf(powerup, "Bounce Force") / 2.0f);
    setRestitution(floatOf(powerup, "Bounce") / 100.0f);
    setScoreMultiplier(floatOf(powerup, "Score Multiplier"));
    const engine::Vec2 airDrag = pointOf(powerup, "Air Drag");
    // An Air Drag of (10, 0) gives a character friction of (0.9, 1.0), and a missing attribute
    // gives (1, 1).
    setCharacterFriction(1.0f - airDrag.x / 100.0f, 1.0f - airDrag.y / 100.0f);
    // A Platform Friction of 20 gives 0.5.
    setPlatformFriction(floatOf(powerup, "Platform Friction") / 40.0f);
    setGameplayAngleDirection(floatOf(powerup, "Game Direction"));
    setFixedRotation(boolOf(powerup, "Fixed Rotation"));
}

engine::Vec2 QVPGameplaySettings::getGameplayDirection() const {
    // Degrees to radians (pi/180), negated: 90 degrees gives -pi/2 and so the vector (0, -1).
    const float angle = -values_.gameplayAngleDirection * 0.017453292f;
    return {std::cos(angle), std::sin(angle)};
}

void QVPGameplaySettings::save() {
    // The old depth is tested before it grows. At depth 0 the values are copied and the depth
    // becomes 1; at any greater depth only the count rises, so nested saves never overwrite the
    // outer copy.
    if (saveDepth_++ < 1) copySavedValues(values_, savedValues_);
}

void QVPGameplaySettings::restore() {
    // A restore with no save pending is ignored, and the depth stays at 0 instead of going
    // negative.
    if (saveDepth_ == 0) return;
    // The post-decrement compares the old depth, so only the restore taking it from 1 to 0 copies
    // the kept values back; inner restores just lower the count.
    if (saveDepth_-- == 1) copySavedValues(savedValues_, values_);
}
