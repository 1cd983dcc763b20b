/*
 * Runs a 2D movement as a request-driven state machine. The control event, owner contacts and the
 * world start only set the start, stop and stop-others requests. Update serves them in a fixed
 * order: stop the siblings, start unless an iso jump is running, then stop. It then forces the
 * stored velocities onto the body and counts down the timeout. Starting calls
 * setPhysicsActive(false), plays the animation and adds a state animation under kMoveAnimationKey,
 * and stopping reverses this. Target velocities are computed once, at start, from the model and
 * the math operation.
 */
#include "components/QVComponentMove.h"

#include <box2d/box2d.h>

#include "app/QVSound.h"
#include "components/QVAssetComponentSupport.h"
#include "components/QVComponentIsoJump.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPInputController.h"

namespace {

constexpr const char* kEventStart = "kEventStart";
constexpr const char* kEventCollision = "kEventCollision";
// Negative affectedAsset values select a class of actor; any other value is an asset model id to
// match.
constexpr int kAnyActor = -1;
constexpr int kCharactersOnly = -2;
constexpr int kUnitsOnly = -3;

bool isActor(const QVPObject& object) { return object.hasTypeFlag(QVPObject::kCharacter) || object.hasTypeFlag(QVPObject::kUnit); }

// Replace is the default, so an unknown operation also replaces. With current 3 and value 2, add
// gives 5, multiply gives 6 and anything else gives 2.
float applyOperation(int operation, float current, float value) {
    switch (operation) {
        case QVComponentMove::kAdd:
            return current + value;
        case QVComponentMove::kMultiply:
            return current * value;
        default:
            return value;
    }
}

}  // namespace

QVComponentMove::QVComponentMove() = default;

QVComponentMove::~QVComponentMove() {
    stopListening(controller_, this);
    releaseAnimation(animation_);
}

const QVModelComponentMove* QVComponentMove::moveModel() const {
    return modelCast<QVModelComponentMove>(model()).get();
}

void QVComponentMove::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    const QVModelComponentMove* move = moveModel();
    if (!move) return;
    // The control is built from the model's event name for every event kind; the callbacks act
    // only when isControl accepts the source.
    control_.emplace(move->event());
    controller_ = retainedInputController();
    control_->listen(
        *controller_, this, [this](engine::Node* source) { onControlOn(source); },
        [this](engine::Node* source) { onControlOff(source); });
    const std::string& operation = move->mathematicalOperation();
    // Any other operation string keeps kReplace.
    if (operation == "kAdd") mathOperation_ = kAdd;
    else if (operation == "kMultiply") mathOperation_ = kMultiply;
    soundPlayer_ = makeSoundPlayer(move->sound());
}

void QVComponentMove::setOwnerAsset(QVPObjectAsset* owner) {
    QVComponent::setOwnerAsset(owner);
    const QVModelComponentMove* move = moveModel();
    if (!move || !owner) return;
    // The animation and the contact listener need the owner, so they are set up here rather than
    // in init.
    animation_ = makeOwnerAnimation(move->animation(), owner);
    if (move->event() == kEventCollision)
        owner->addListener(QVPObjectAsset::kContactListener, this,
                           [this](QVPObjectAsset* self, QVPObject* other) { onContact(self, other); });
    // A start event only requests the movement; the first update starts it.
    if (move->event() == kEventStart) startRequested_ = true;
}

// ---- Requests ---------------------------------------------------------------

void QVComponentMove::onControlOn(engine::Node* source) {
    if (!control_ || !control_->isControl(source)) return;
    // With activateOnRelease a press does nothing, and a press while already running is ignored.
    if (moveModel()->activateOnRelease() || isEnabled()) return;
    startRequested_ = true;
    stopOthersRequested_ = true;
}

void QVComponentMove::onControlOff(engine::Node* source) {
    if (!control_ || !control_->isControl(source)) return;
    // Release-activated moves start on release if not running. Otherwise a release stops a running
    // move, or cancels a start that a press requested earlier in the same frame.
    if (moveModel()->activateOnRelease()) {
        if (!isEnabled()) startRequested_ = true;
    } else if (isEnabled()) {
        stopRequested_ = true;
    } else {
        startRequested_ = false;
        stopOthersRequested_ = false;
    }
}

void QVComponentMove::onContact(QVPObjectAsset*, QVPObject* other) {
    QVPObjectAsset* owner = ownerAsset();
    // Only a contact between two actors, while this move is not running, can start it.
    if (isEnabled() || !owner || !other || !isActor(*owner) || !isActor(*other)) return;
    if (!contactStarts(*other)) return;
    startRequested_ = true;
    stopOthersRequested_ = true;
}

bool QVComponentMove::contactStarts(const QVPObject& other) const {
    const int rule = moveModel()->affectedAsset();
    if (rule == kAnyActor) return true;
    if (rule == kCharactersOnly) return other.hasTypeFlag(QVPObject::kCharacter);
    if (rule == kUnitsOnly) return other.hasTypeFlag(QVPObject::kUnit);
    auto* asset = dynamic_cast<const QVPObjectAsset*>(&other);
    auto placed = asset ? asset->model() : nullptr;
    auto assetModel = placed ? placed->getAsset() : nullptr;
    // Compared with the placed asset model's id; an object that is not an asset never matches.
    return assetModel && static_cast<long long>(assetModel->id()) == rule;
}

// ---- Frame ------------------------------------------------------------------

void QVComponentMove::update(float dt) {
    if (stopOthersRequested_) {
        stopOthersRequested_ = false;
        // Runs before the start below, because stopSiblings also disables this move and the
        // pending start request then turns it back on.
        stopSiblings(dt);
    }
    if (startRequested_) {
        // The jump's picture is off the body: the movement waits for the landing.
        if (isoJumpRuns()) return;
        // Reached only when no iso jump runs. Until then startRequested_ stays set, and the rest
        // of the update, the stop request included, waits for a later frame.
        startRequested_ = false;
        setEnabled(true);
    }
    if (stopRequested_) {
        stopRequested_ = false;
        setEnabled(false);
    }
    holdVelocities();
    // A timeout of 0 or less never expires. With a timeout of 1.0 and a dt of 0.4, the stop is
    // requested on the third frame and served on the next one.
    if (isEnabled() && timeRemaining_ > 0.0f) {
        timeRemaining_ -= dt;
        if (timeRemaining_ <= 0.0f) stopRequested_ = true;
    }
}

void QVComponentMove::stopSiblings(float dt) {
    // Without an owner there are no siblings, so only this move is disabled.
    if (!ownerAsset()) {
        setEnabled(false);
        return;
    }
    for (QVComponent* component : ownerAsset()->components()) {
        auto* move = dynamic_cast<QVComponentMove*>(component);
        if (!move) continue;
        // Each sibling gets one update first, so its pending requests are served before it is
        // disabled.
        if (move != this) move->update(dt);
        move->setEnabled(false);
    }
}

bool QVComponentMove::isoJumpRuns() const {
    if (!ownerAsset()) return false;
    for (QVComponent* component : ownerAsset()->components())
        if (dynamic_cast<QVComponentIsoJump*>(component) && component->isEnabled()) return true;
    return false;
}

void QVComponentMove::holdVelocities() {
    QVPObjectAsset* owner = ownerAsset();
    // Velocities are forced only while running on an awake, non-sleeping owner that has a body.
    if (!isEnabled() || !owner || !owner->isAwake() || owner->isAsleep() || !owner->body()) return;
    b2Body* body = owner->body();
    const QVModelComponentMove* move = moveModel();
    const b2Vec2 current = body->GetLinearVelocity();
    // Axes the model does not set keep the body's own velocity.
    body->SetLinearVelocity(b2Vec2(move->hasLinearVelocityX() ? velocityX_ : current.x,
                                   move->hasLinearVelocityY() ? velocityY_ : current.y));
    if (move->hasAngularVelocity()) body->SetAngularVelocity(angularVelocity_);
}

// ---- Starting and stopping --------------------------------------------------

void QVComponentMove::setEnabled(bool enabled) { setEnabled(enabled, false); }

void QVComponentMove::setEnabled(bool enabled, bool keepVelocity) {
    if (enabled) start(keepVelocity);
    else stop();
}

bool QVComponentMove::ownerIsGone() const {
    return ownerAsset() && isDyingOrRemoved(*ownerAsset());
}

std::shared_ptr<QVModelPolygon> QVComponentMove::entryShape() const {
    // With its own animation, the entry uses the model's collision shape; without one, it uses the
    // owner's own shape.
    if (animation_) return moveModel()->collisionShape();
    return ownerAsset() ? ownCollisionShape(*ownerAsset()) : nullptr;
}

void QVComponentMove::start(bool keepVelocity) {
    // Skipped for a dying or removed owner, so its state animations and physics are left as they
    // are.
    if (isEnabled() || ownerIsGone()) return;
    // The enabled flag is set before the model check, so a move without a model still counts as
    // running.
    QVComponent::setEnabled(true);
    const QVModelComponentMove* move = moveModel();
    if (!move) return;
    if (move->forcedSwitchButton())
        for (auto& [button, on] : switchStates()) on = !on;
    if (soundPlayer_) soundPlayer_->play(false, false);
    timeRemaining_ = move->timeout();
    if (QVPObjectAsset* owner = ownerAsset()) {
        // The owner's physics stays inactive while the movement runs; stop turns it back on.
        owner->setPhysicsActive(false);
        if (animation_) animation_->play();
        owner->addStateAnimation(kMoveAnimationKey, animation_, entryShape());
    }
    computeTargetVelocities(keepVelocity);
}

void QVComponentMove::stop() {
    if (!isEnabled() || ownerIsGone()) return;
    QVComponent::setEnabled(false);
    QVPObjectAsset* owner = ownerAsset();
    if (!owner || !moveModel()) return;
    owner->removeStateAnimation(kMoveAnimationKey, animation_, entryShape());
    if (animation_) {
        animation_->setVisible(false);
        animation_->stop();
    }
    owner->setPhysicsActive(true);
}

void QVComponentMove::onOwnerStateChanged() {
    QVPObjectAsset* owner = ownerAsset();
    // Handles an owner entering kDying while this move runs. Unlike stop, it only hides the
    // animation and does not stop its playback.
    if (!owner || owner->state() != QVPObject::kDying || !isEnabled() || !moveModel()) return;
    QVComponent::setEnabled(false);
    owner->removeStateAnimation(kMoveAnimationKey, animation_, entryShape());
    if (animation_) animation_->setVisible(false);
    owner->setPhysicsActive(true);
}

void QVComponentMove::computeTargetVelocities(bool keepVelocity) {
    b2Body* body = ownerAsset() ? ownerAsset()->body() : nullptr;
    // keepVelocity copies the body's current velocities, or zeros when there is no body.
    if (keepVelocity) {
        velocityX_ = body ? body->GetLinearVelocity().x : 0.0f;
        velocityY_ = body ? body->GetLinearVelocity().y : 0.0f;
        angularVelocity_ = body ? body->GetAngularVelocity() : 0.0f;
        return;
    }
    // Without a body there is nothing to multiply.
    if (!body && mathOperation_ == kMultiply) return;
    const QVModelComponentMove* move = moveModel();
    const engine::Vec2 target = move->linearVelocity();
    // Without a body, add falls back to replace. With a body moving at x 4 and a target x of 2,
    // add gives 6, multiply gives 8 and replace gives 2.
    const int operation = body ? mathOperation_ : kReplace;
    if (body) {
        velocityX_ = body->GetLinearVelocity().x;
        velocityY_ = body->GetLinearVelocity().y;
        angularVelocity_ = body->GetAngularVelocity();
    }
    if (move->hasLinearVelocityX()) velocityX_ = applyOperation(operation, velocityX_, target.x);
    if (move->hasLinearVelocityY()) velocityY_ = applyOperation(operation, velocityY_, target.y);
    if (move->hasAngularVelocity()) angularVelocity_ = applyOperation(operation, angularVelocity_, move->angularVelocity());
}
