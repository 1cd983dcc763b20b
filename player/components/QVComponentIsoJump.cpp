/*
 * Fakes a vertical jump for top-down and isometric assets. It moves the shown animation and the
 * attached nodes up the screen while the physics body stays put with physics switched off. Control
 * callbacks set held_ and jumpRequested_. update serves a request through startJump, then moves
 * the nodes by the velocity each frame until the shown node is back at zero height or below, or
 * the jump duration has passed. endJump then restores physics and state. jumps_ counts the jumps
 * in one airborne span: it limits double jumps to the model's jumpCount and tells
 * removeJumpEntries how many state entries to take off.
 */
#include "components/QVComponentIsoJump.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/QVSound.h"
#include "components/QVAssetComponentSupport.h"
#include "model/components/movement/QVModelComponentIsoJump.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "screens/QVPInputController.h"

namespace {

constexpr int kJumpAnimationZOffset = 500;

}  // namespace

QVComponentIsoJump::QVComponentIsoJump() = default;

QVComponentIsoJump::~QVComponentIsoJump() {
    // Stops listening on the controller taken in init before the animations are released.
    stopListening(controller_, this);
    releaseAnimation(groundAnimation_);
    releaseAnimation(jumpAnimation_);
}

const QVModelComponentIsoJump* QVComponentIsoJump::jumpModel() const {
    return modelCast<QVModelComponentIsoJump>(model()).get();
}

void QVComponentIsoJump::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    const QVModelComponentIsoJump* jump = jumpModel();
    if (!jump) return;
    // Without a model, no control, controller or sound is made, and onControlOn and onControlOff
    // return at their first check.
    control_.emplace(jump->event());
    controller_ = retainedInputController();
    control_->listen(
        *controller_, this, [this](engine::Node* source) { onControlOn(source); },
        [this](engine::Node* source) { onControlOff(source); });
    jumpSoundPlayer_ = makeSoundPlayer(jump->jumpSound());
    doubleJumpSoundPlayer_ = makeSoundPlayer(jump->doubleJumpSound());
}

void QVComponentIsoJump::setOwnerAsset(QVPObjectAsset* owner) {
    QVComponent::setOwnerAsset(owner);
    const QVModelComponentIsoJump* jump = jumpModel();
    if (!jump || !owner) return;
    groundAnimation_ = makeOwnerAnimation(jump->ground(), owner);
    if (groundAnimation_) owner->addChild(groundAnimation_);
    jumpAnimation_ = makeOwnerAnimation(jump->animation(), owner);
    if (!jumpAnimation_) return;
    // The jump animation is drawn kJumpAnimationZOffset above the owner in local z order.
    jumpAnimation_->setLocalZOrder(owner->getLocalZOrder() + kJumpAnimationZOffset);
    // With a synchronized animation, update picks frames from the velocity, so the animation
    // starts stopped.
    if (jump->synchronizeAnimation()) jumpAnimation_->stop();
}

void QVComponentIsoJump::onControlOn(engine::Node* source) {
    if (!control_ || !control_->isControl(source)) return;
    held_ = true;
    // jumpModel() is not null here, because control_ is only set when a model exists; the request
    // waits for the next update.
    if (!jumpModel()->activateOnRelease()) jumpRequested_ = true;
}

void QVComponentIsoJump::onControlOff(engine::Node* source) {
    if (!control_ || !control_->isControl(source)) return;
    held_ = false;
    if (jumpModel()->activateOnRelease()) jumpRequested_ = true;
}

// ---- Jumping ----------------------------------------------------------------

void QVComponentIsoJump::startJump() {
    QVPObjectAsset* owner = ownerAsset();
    const QVModelComponentIsoJump* jump = jumpModel();
    if (!jumpAnimation_ || !owner || !jump || isDyingOrRemoved(*owner)) return;
    // jumpCount is a float, so jumps_ is compared as one; with a count of 2 the first and second
    // jumps start, and a third waits until landing resets jumps_.
    if (static_cast<float>(jumps_) >= jump->jumpCount()) return;
    QVSound* sound = doubleJumpSoundPlayer_.get();
    // The first jump of a span starts from zero height with the jump sound; later ones keep the
    // current height and use the double-jump sound.
    if (!jumping_) {
        jumpAnimation_->setPosition(0.0f, 0.0f);
        sound = jumpSoundPlayer_.get();
    }
    if (sound) sound->play(false, false);
    // Each jump restarts at full jump velocity, so a double jump replaces whatever velocity
    // remains.
    velocity_ = jump->jumpVelocity();
    ++jumps_;
    jumping_ = true;
    rising_ = true;
    riseTime_ = 0.0f;
    jumpAnimation_->play();
    // Each jump adds one entry, which is why removeJumpEntries removes jumps_ of them.
    owner->addStateAnimation(kJumpAnimationKey, jumpAnimation_, jump->collisionShape());
    if (groundAnimation_) {
        groundAnimation_->setLocalZOrder(owner->getLocalZOrder());
        groundAnimation_->play();
        groundAnimation_->setVisible(true);
    }
    // Physics is switched off so the body keeps its place while the nodes rise.
    owner->setPhysicsActive(false);
}

void QVComponentIsoJump::removeJumpEntries() {
    for (int jump = 0; jump < jumps_; ++jump)
        ownerAsset()->removeStateAnimation(kJumpAnimationKey, jumpAnimation_, jumpModel()->collisionShape());
}

void QVComponentIsoJump::endJump() {
    QVPObjectAsset* owner = ownerAsset();
    if (!jumpAnimation_ || !owner) return;
    jumpTime_ = 0.0f;
    jumping_ = false;
    rising_ = false;
    removeJumpEntries();
    // jumps_ is zeroed only after removeJumpEntries, which loops over it.
    jumps_ = 0;
    jumpAnimation_->setVisible(false);
    jumpAnimation_->stop();
    owner->setPhysicsActive(true);
    if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(owner)) {
        // Setting false before true makes the final call a change to on-ground, whatever the flag
        // held before.
        character->setOnGround(false);
        character->setOnGround(true);
    } else {
        owner->setState(QVPObject::kIdle);
    }
    if (groundAnimation_) {
        groundAnimation_->setVisible(false);
        groundAnimation_->stop();
    }
    if (jumpSoundPlayer_) jumpSoundPlayer_->stop();
    if (doubleJumpSoundPlayer_) doubleJumpSoundPlayer_->stop();
}

void QVComponentIsoJump::update(float dt) {
    // The request is served before the enabled flag is set, so a jump started here already counts
    // as running.
    if (jumpRequested_) {
        jumpRequested_ = false;
        startJump();
    }
    // Set before the nodes move, so a landing in this update leaves the component enabled until
    // the next one.
    QVComponent::setEnabled(jumping_);
    if (jumping_) {
        const QVModelComponentIsoJump* jump = jumpModel();
        const QVPObjectAsset::StateAnimation* current = ownerAsset()->currentStateAnimation();
        // If the owner shows no state animation node, the jump ends at once.
        if (!current || !current->node) {
            endJump();
            return;
        }
        QVPAnimationObject* shown = current->node;
        // k scales both the displacement and the gravity by jumpSpeed.
        const float k = jump->jumpSpeed() * dt;
        jumpTime_ += dt;
        riseTime_ += dt;
        if (moveNodes(shown, k)) return;
        // Velocity stays constant while rising; gravity starts on the update after riseTime_
        // passes jumpTimeout, because the timeout is checked after this line.
        if (!rising_) velocity_ -= jump->jumpGravity() * k;
        if (riseTime_ > jump->jumpTimeout()) rising_ = false;
        // Frames are synchronized only while the jump animation itself is the shown node.
        if (shown == jumpAnimation_ && jump->synchronizeAnimation()) {
            if (auto frame = synchronizedFrame(velocity_.y, jump->jumpVelocity().y, jumpAnimation_->durationInFrames()))
                jumpAnimation_->setFrame(*frame);
        }
    }
    if (jumping_) return;
    if (jumpAnimation_) jumpAnimation_->setVisible(false);
    // A landing returns early in moveNodes, so a held continuous jump restarts on the following
    // update.
    if (jumpModel() && jumpModel()->continuousJump() && held_) startJump();
}

bool QVComponentIsoJump::moveNodes(engine::Node* shown, float k) {
    // The shown node comes first and is skipped among the attached ones, so no node moves twice.
    std::vector<engine::Node*> moved{shown};
    for (QVPAnimationObject* attached : ownerAsset()->attachedNodes())
        if (attached != shown) moved.push_back(attached);
    const engine::Vec2 step = velocity_ * k;
    for (engine::Node* node : moved) node->setPosition(node->getPosition() + step);
    // The shown node is checked after moving; for example, at height 3 with a step of -5 it
    // reaches -2 and the jump lands.
    if (jumpTime_ <= jumpModel()->jumpDuration() && shown->getPositionY() > 0.0f) return false;
    // Every moved node snaps back to zero so no offset remains after landing.
    for (engine::Node* node : moved) node->setPosition(0.0f, 0.0f);
    endJump();
    return true;
}

std::optional<unsigned> QVComponentIsoJump::synchronizedFrame(float velocityY, float jumpVelocityY, int frames) {
    // The frame is a share of the jump velocity: without an upward one there is none.
    if (!(jumpVelocityY > 0.0f) || frames <= 0 || std::isnan(velocityY)) return std::nullopt;
    const float clamped = std::clamp(velocityY, -jumpVelocityY, jumpVelocityY);
    // For example, with V 10 and F 20: velocity 10 gives share 0 and frame 0, velocity 0 gives 0.5
    // and frame 10, and velocity -10 gives 1 and frame 20.
    const float share = 1.0f - (jumpVelocityY + clamped) / (2.0f * jumpVelocityY);
    return static_cast<unsigned>(std::trunc(share * static_cast<float>(frames)));
}

void QVComponentIsoJump::onOwnerStateChanged() {
    QVPObjectAsset* owner = ownerAsset();
    // Acts only when the owner dies or is removed in the middle of a jump.
    if (!owner || !jumping_ || !isDyingOrRemoved(*owner)) return;
    jumping_ = false;
    // The asset stays where it was seen: body and node go up by the shown height.
    const float height = jumpAnimation_->getPositionY();
    if (b2Body* body = owner->body()) {
        const b2Vec2 position = body->GetPosition();
        // The shown height in points is converted to metres for the body.
        body->SetTransform(b2Vec2(position.x, position.y + height * QVPObjectAsset::kMetresPerPoint), body->GetAngle());
    }
    owner->setPositionY(owner->getPositionY() + height);
    removeJumpEntries();
    jumpAnimation_->setPosition(0.0f, 0.0f);
    jumpAnimation_->setVisible(false);
    if (groundAnimation_) groundAnimation_->setVisible(false);
}
