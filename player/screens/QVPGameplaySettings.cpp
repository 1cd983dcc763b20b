#include "screens/QVPGameplaySettings.h"

#include <cmath>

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

}  // namespace

QVPGameplaySettings* QVPGameplaySettings::getInstance() {
    static QVPGameplaySettings* instance = new QVPGameplaySettings();
    return instance;
}

QVPGameplaySettings::QVPGameplaySettings(float gameplayAngleDirection) {
    values_.gameplayAngleDirection = gameplayAngleDirection;
}

engine::Vec2 QVPGameplaySettings::getGameplayDirection() const {
    const float angle = -values_.gameplayAngleDirection * 0.017453292f;
    return {std::cos(angle), std::sin(angle)};
}

void QVPGameplaySettings::save() {
    if (saveDepth_++ < 1) copySavedValues(values_, savedValues_);
}

void QVPGameplaySettings::restore() {
    if (saveDepth_ == 0) return;
    if (saveDepth_-- == 1) copySavedValues(savedValues_, values_);
}
