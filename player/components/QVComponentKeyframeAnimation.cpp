/*
 * Drives one named keyframe animation on the sub-scene components linked from the "Self" port.
 * play starts the animation on each target and retains the returned action. update watches that
 * action and emits "End" once, either when the remaining time falls within the transition time or
 * when the action finishes. stop halts the animation on every target and emits "End" if an action
 * was running.
 */
#include "components/QVComponentKeyframeAnimation.h"

#include "components/QVComponentSubScene.h"
#include "engine/2d/ActionInterval.h"
#include "model/QVBaseAttribute.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "world3d/QVCompound.h"

QVComponentKeyframeAnimation::QVComponentKeyframeAnimation() {
    // Scripts reach the component through a twin of its own class.
    createJsObject(QVScriptClassId::KeyframeAnimation, static_cast<QVComponent*>(this));
}

QVComponentKeyframeAnimation::~QVComponentKeyframeAnimation() { releaseAction(); }

void QVComponentKeyframeAnimation::releaseAction() {
    // Balances the retain taken in play.
    if (action_) action_->release();
    action_ = nullptr;
}

void QVComponentKeyframeAnimation::emitEnd() { emitBool(modelAttribute("End"), true); }

std::vector<QVComponentSubScene*> QVComponentKeyframeAnimation::targets() const {
    std::vector<QVComponentSubScene*> found;
    QVBaseAttribute* self = modelAttribute("Self");
    if (!self || !compound()) return found;
    for (QVBaseAttribute* peer : self->connectedAttributes()) {
        if (!peer || peer->name() != "Animation") continue;
        QVModel* owner = peer->owner();
        // Only peers that are the "Animation" port of a sub-scene model count as targets.
        if (!owner || owner->typeId() != QVModelComponentSubScene::staticTypeId()) continue;
        if (auto* target = dynamic_cast<QVComponentSubScene*>(compound()->getComponentByModel(owner)))
            found.push_back(target);
    }
    return found;
}

void QVComponentKeyframeAnimation::play() {
    auto model = modelCast<QVModelComponentKeyframeAnimation>(this->model());
    if (!model) return;
    for (QVComponentSubScene* target : targets()) {
        // Each target replaces the action, so with several targets only the last one's action is
        // kept and watched.
        releaseAction();
        action_ = target->playAnimation(model->animation(), model->looped());
        endSent_ = false;
        if (!action_) continue;
        action_->retain();
        target->setAnimationSpeed(model->animation(), model->speed());
        target->setAnimationTransitionTime(model->animation(), model->transitionTime());
    }
}

void QVComponentKeyframeAnimation::stop() {
    auto model = modelCast<QVModelComponentKeyframeAnimation>(this->model());
    if (!model) return;
    for (QVComponentSubScene* target : targets()) {
        target->stopAnimation(model->animation());
        // The first target releases the action and emits "End"; later targets find action_ null,
        // so one stop gives at most one "End".
        if (!action_) continue;
        releaseAction();
        endSent_ = false;
        emitEnd();
    }
}

void QVComponentKeyframeAnimation::onStart() {
    auto model = modelCast<QVModelComponentKeyframeAnimation>(this->model());
    if (model && model->startsPlaying()) play();
}

void QVComponentKeyframeAnimation::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (!port) return;
    // "Play" acts only on true, while "Stop" acts on any value.
    if (port->name() == "Play" && value) play();
    else if (port->name() == "Stop") stop();
}

void QVComponentKeyframeAnimation::update(float dt) {
    QVComponent::update(dt);
    auto model = modelCast<QVModelComponentKeyframeAnimation>(this->model());
    if (!action_ || !model) return;
    if (!action_->isDone()) {
        const float duration = action_->getDuration();
        // Nothing happens without a target, after "End" was sent, or for a zero duration.
        if (!action_->getTarget() || endSent_ || duration <= 0.0f) return;
        // For example, with a duration of 2 and a transition of 0.3, "End" is sent once the
        // elapsed time reaches 1.7.
        if (duration - action_->getElapsed() <= model->transitionTime()) {
            emitEnd();
            endSent_ = true;
        }
        return;
    }
    releaseAction();
    // A finished action sends "End" only if the early one was not already sent.
    if (!endSent_) emitEnd();
}
