/*
 * Replaces a 2D asset's drawn rotation with animation frames. The animation is built and stopped
 * when the owner is set. It is registered as the owner's state animation under
 * kRotationAnimationKey only on an off-to-on switch, and removed and hidden on the reverse switch.
 * Each update converts the body's angle from radians to degrees and picks the frame. When the
 * owner starts dying, the base switch is used and the animation is removed directly, because the
 * override would see no change to act on.
 */
#include "components/QVComponentRotationMapper.h"

#include <box2d/box2d.h>

#include <cmath>

#include "components/QVAssetComponentSupport.h"
#include "model/components/movement/QVModelComponentRotationMapper.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAsset.h"

namespace {

constexpr double kRadiansToDegrees = 57.29578;

}  // namespace

QVComponentRotationMapper::~QVComponentRotationMapper() { releaseAnimation(animation_); }

const QVModelComponentRotationMapper* QVComponentRotationMapper::mapperModel() const {
    return modelCast<QVModelComponentRotationMapper>(model()).get();
}

void QVComponentRotationMapper::setOwnerAsset(QVPObjectAsset* owner) {
    QVComponent::setOwnerAsset(owner);
    if (!mapperModel()) return;
    // This may give no animation. Enabling then only flips the flag, and updates set no frame.
    animation_ = makeOwnerAnimation(mapperModel()->animation(), owner);
    // Its frames are set by hand.
    if (animation_) animation_->stop();
}

void QVComponentRotationMapper::setEnabled(bool enabled) {
    // The previous state is read before the base call so that only a real change adds or removes
    // the animation.
    const bool was = isEnabled();
    QVComponent::setEnabled(enabled);
    QVPObjectAsset* owner = ownerAsset();
    // One entry while enabled, however often it is switched on.
    if (!animation_ || !owner || was == enabled) return;
    if (enabled) {
        owner->addStateAnimation(kRotationAnimationKey, animation_, nullptr);
        return;
    }
    owner->removeStateAnimation(kRotationAnimationKey, animation_, nullptr);
    animation_->setVisible(false);
}

void QVComponentRotationMapper::update(float dt) {
    // An update with dt of zero or less leaves the first-update flag set, so the switch-on waits
    // for time to pass.
    if (firstUpdate_ && dt > 0.0f) {
        firstUpdate_ = false;
        setEnabled(true);
    }
    QVPObjectAsset* owner = ownerAsset();
    if (!isEnabled() || !owner) return;
    // Going through the override removes and hides the animation as well.
    if (owner->isCharacterPart()) {
        setEnabled(false);
        return;
    }
    // A missing body gives 0 degrees, which shows frame 0.
    const double degrees = owner->body() ? owner->body()->GetAngle() * kRadiansToDegrees : 0.0;
    if (animation_ && animation_->durationInFrames() > 0)
        animation_->setFrame(frameForAngle(degrees, animation_->durationInFrames()));
}

unsigned QVComponentRotationMapper::frameForAngle(double degrees, int frames) {
    if (!std::isfinite(degrees) || frames <= 0) return 0;
    // Example with 8 frames: 90 degrees gives trunc(90 / 360 * 8) = 2, so frame 2; -90 gives 8 - 2
    // = 6; 765 degrees gives 17, and fmod by 8 gives frame 1.
    const double turns = std::trunc(std::fabs(degrees) / 360.0 * frames);
    const auto remainder = static_cast<unsigned>(std::fmod(turns, frames));
    return degrees >= 0.0 ? remainder : static_cast<unsigned>(frames) - remainder;
}

void QVComponentRotationMapper::afterOwnerUpdate() {
    if (ownerAsset()) ownerAsset()->setRotation(0.0f);
}

void QVComponentRotationMapper::onOwnerStateChanged() {
    QVPObjectAsset* owner = ownerAsset();
    if (!owner || owner->state() != QVPObject::kDying) return;
    // The base setter skips the override's transition check, which would add nothing here after an
    // earlier switch-off.
    QVComponent::setEnabled(false);
    if (!animation_) return;
    owner->removeStateAnimation(kRotationAnimationKey, animation_, nullptr);
    animation_->setVisible(false);
}
