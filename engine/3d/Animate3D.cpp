/*
 * Plays an Animation3D as an interval action, either posing a Sprite3D's skeleton bones or moving
 * the target's named descendant nodes. A file-level map records the action currently playing on
 * each target. Starting another action on the same target fades the old one out and the new one
 * in, over one transition time shared by every action, with the weights advanced on each step.
 * stop and the destructor take the action out of the map. Speed scales the duration, and a
 * negative speed plays backward.
 */
#include "engine/3d/Animate3D.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

#include "engine/3d/Animation3D.h"
#include "engine/3d/Bone3D.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

float transitionTime = 0.1f;

// The animation that plays (or fades in) on each node: the one a newcomer
// fades out.
std::unordered_map<Node*, Animate3D*>& currentByTarget() {
    static std::unordered_map<Node*, Animate3D*> current;
    return current;
}

void forget(Node* target, const Animate3D* animate) {
    auto& current = currentByTarget();
    auto it = current.find(target);
    if (it != current.end() && it->second == animate) current.erase(it);
}

// The first node of that name below the root, nearest first.
Node* findDescendant(Node* root, const std::string& name) {
    // The search is breadth-first from the root's children, so the root itself is never matched.
    std::deque<Node*> pending(root->getChildren().begin(), root->getChildren().end());
    while (!pending.empty()) {
        Node* node = pending.front();
        pending.pop_front();
        if (node->getName() == name) return node;
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
    }
    return nullptr;
}

}  // namespace

float Animate3D::getTransitionTime() { return transitionTime; }

void Animate3D::setTransitionTime(float seconds) {
    // NaN, infinite and negative values are ignored, and the previous time is kept.
    if (std::isfinite(seconds) && seconds >= 0.0f) transitionTime = seconds;
}

Animate3D* Animate3D::create(Animation3D* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate3D();
    animate->init(animation);
    animate->autorelease();
    return animate;
}

bool Animate3D::init(Animation3D* animation) {
    if (!animation) return false;
    setRetained(animation_, animation);
    initWithDuration(animation->getDuration());
    // Applies the stored speed again, so duration_ is the animation's length divided by the
    // speed's magnitude: 2 seconds at speed -0.5 lasts 4 seconds.
    setSpeed(speed_);
    return true;
}

Animate3D::~Animate3D() {
    auto& current = currentByTarget();
    // Every entry pointing at this action is erased, so the map keeps no pointer to a destroyed
    // action.
    for (auto it = current.begin(); it != current.end();) it = it->second == this ? current.erase(it) : ++it;
    if (animation_) animation_->release();
}

void Animate3D::setSpeed(float speed) {
    speed_ = speed;
    float total = animation_ ? animation_->getDuration() : 0.0f;
    // Speed 0 gives an endless duration. The sign only picks the direction, which update handles.
    duration_ = speed == 0.0f ? std::numeric_limits<float>::infinity() : total / std::fabs(speed);
}

void Animate3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // operator[] inserts an empty entry for a target seen for the first time.
    Animate3D*& current = currentByTarget()[target];
    if (current == this) return;  // a loop's next run keeps its state
    if (current) {
        // The old action fades from whatever weight it has now, and it keeps stepping at a falling
        // weight.
        current->startFading(Animate3DState::FadeOut);
        startFading(Animate3DState::FadeIn);
    } else {
        state_ = Animate3DState::Running;
        weight_ = 1.0f;
    }
    current = this;
}

void Animate3D::startFading(Animate3DState state) {
    state_ = state;
    // The start weight is kept before a fade-in resets weight_ to 0, and advanceFade(0) applies
    // the fade at once. With a transition time of 0, a fade-out drops straight to 0 and a fade-in
    // goes straight to Running at weight 1.
    fadeFrom_ = weight_;
    fadeElapsed_ = 0.0f;
    if (state == Animate3DState::FadeIn) weight_ = 0.0f;
    advanceFade(0.0f);
}

void Animate3D::advanceFade(float dt) {
    if (state_ == Animate3DState::Running) return;
    fadeElapsed_ += dt;
    bool over = transitionTime <= 0.0f || fadeElapsed_ >= transitionTime;
    // Example: a 0.1 s transition with fadeFrom_ 0.6 and 0.05 s elapsed gives progress 0.5, so the
    // weight is 0.3 when fading out or 0.5 when fading in.
    float progress = over ? 1.0f : fadeElapsed_ / transitionTime;
    if (state_ == Animate3DState::FadeOut) {
        // A fade-out never returns to Running; once it is over it stays at weight 0.
        weight_ = fadeFrom_ * (1.0f - progress);
        return;
    }
    weight_ = progress;
    if (over) state_ = Animate3DState::Running;
}

void Animate3D::stop() {
    // forget erases the entry only when it names this action, so a faded-out action that stops
    // leaves its successor in place.
    forget(target_, this);
    ActionInterval::stop();
}

void Animate3D::step(float dt) {
    if (!firstTick_) advanceFade(dt);
    ActionInterval::step(dt);
}

void Animate3D::update(float time) {
    if (!target_ || !animation_) return;
    // Faded out: it runs on to its end without showing.
    if (state_ == Animate3DState::FadeOut && weight_ <= 0.0f) return;
    // Backward play maps time 0.25 of a 2-second animation to 1.5 seconds.
    float progress = speed_ < 0.0f ? 1.0f - time : time;
    float seconds = progress * animation_->getDuration();
    auto* sprite = dynamic_cast<Sprite3D*>(target_);
    if (sprite && sprite->getSkeleton()) {
        poseBones(*sprite->getSkeleton(), seconds);
    } else {
        moveNodes(seconds);
    }
}

void Animate3D::poseBones(Skeleton3D& skeleton, float time) const {
    for (const auto& [name, curve] : animation_->getBoneCurves()) {
        Bone3D* bone = skeleton.getBoneByName(name);
        if (!bone) continue;
        // Kinds the curve lacks keep the bone's rest values.
        Vec3 translation, scale;
        Quaternion rotation;
        bone->getOriPose().decompose(&scale, &rotation, &translation);
        if (!curve.translation.empty()) translation = curve.translationAt(time);
        if (!curve.rotation.empty()) rotation = curve.rotationAt(time);
        if (!curve.scale.empty()) scale = curve.scaleAt(time);
        bone->setAnimationValue(translation, rotation, scale, this, weight_);
    }
}

void Animate3D::moveNodes(float time) const {
    // A weight above 1 is capped, so a step never goes past the key.
    const float w = std::min(weight_, 1.0f);
    for (const auto& [name, curve] : animation_->getBoneCurves()) {
        Node* node = findDescendant(target_, name);
        if (!node) continue;
        // Partly faded, the value lies between where the node is and the key's.
        if (!curve.translation.empty()) {
            Vec3 now = node->getPosition3D();
            // Example: x at 0, key at 10 and weight 0.3 give 3, and the next update starts from 3.
            node->setPosition3D(now + (curve.translationAt(time) - now) * w);
        }
        if (!curve.rotation.empty())
            node->setRotationQuat(Quaternion::slerp(node->getRotationQuat(), curve.rotationAt(time), w));
        if (!curve.scale.empty()) {
            Vec3 now(node->getScaleX(), node->getScaleY(), node->getScaleZ());
            Vec3 scale = now + (curve.scaleAt(time) - now) * w;
            node->setScaleX(scale.x);
            node->setScaleY(scale.y);
            node->setScaleZ(scale.z);
        }
    }
}

}  // namespace engine
