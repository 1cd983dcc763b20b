/*
 * Collects the poses animations ask of one bone during a frame and resolves them into local and
 * world matrices. setAnimationValue adds or replaces requests, and blended reduces them to one
 * pose. updateWorldMat bakes that pose into world_, keeps it as the shown pose, clears the
 * requests and recurses into the children, so it has to run after every animation has posed the
 * bone for the frame. Until a first request arrives the bone uses the rest pose decomposed in
 * setOriPose.
 */
#include "engine/3d/Bone3D.h"

#include <algorithm>

namespace engine {

namespace {

// The weighted mean of the poses; rotations are summed on the side of the
// first one so that opposite signs of one rotation do not cancel.
Bone3D::BlendState weightedMean(const std::vector<Bone3D::BlendState>& states, float total) {
    Bone3D::BlendState mean;
    mean.translation = Vec3::ZERO;
    mean.scale = Vec3::ZERO;
    mean.rotation = Quaternion::ZERO;
    for (const auto& state : states) {
        // Weights are normalized by their sum: weights 1 and 3 become 0.25 and 0.75.
        float w = state.weight / total;
        mean.translation += state.translation * w;
        mean.scale += state.scale * w;
        // q and -q are the same rotation, so a quaternion in the opposite hemisphere to the first
        // is added negated rather than cancelling it.
        if (state.rotation.dot(states.front().rotation) < 0.0f) w = -w;
        const Quaternion& q = state.rotation;
        mean.rotation = Quaternion(mean.rotation.x + q.x * w, mean.rotation.y + q.y * w, mean.rotation.z + q.z * w,
                                   mean.rotation.w + q.w * w);
    }
    // The linear sum is not unit length, so it is normalized back into a rotation.
    mean.rotation.normalize();
    mean.weight = total;
    return mean;
}

}  // namespace

Bone3D* Bone3D::create(const std::string& name) {
    auto* bone = new Bone3D(name);
    bone->autorelease();
    return bone;
}

void Bone3D::setOriPose(const Mat4& pose) {
    oriPose_ = pose;
    rest_ = BlendState{};
    pose.decompose(&rest_.scale, &rest_.rotation, &rest_.translation);
}

void Bone3D::setAnimationValue(const Vec3& translation, const Quaternion& rotation, const Vec3& scale,
                               const void* tag, float weight, BlendMode mode) {
    // Negative weights count as zero.
    BlendState state{translation, rotation, scale, tag, std::max(weight, 0.0f)};
    // Replace drops every earlier request this frame, whatever its tag.
    if (mode == BlendMode::Replace) states_.clear();
    auto same = std::find_if(states_.begin(), states_.end(),
                             [tag](const BlendState& s) { return tag && s.tag == tag; });
    if (same != states_.end()) {
        *same = state;
        return;
    }
    states_.push_back(state);
}

Bone3D::BlendState Bone3D::blended() const {
    // Without requests the bone shows the last applied pose once it has been animated, and the
    // rest pose before that.
    if (states_.empty()) return animated_ ? shown_ : rest_;
    if (states_.size() == 1) return states_.front();
    float total = 0.0f;
    for (const auto& state : states_) total += state.weight;
    // Poses that all fade to nothing still decide the shape: the first one shows.
    if (total <= 0.0f) return states_.front();
    return weightedMean(states_, total);
}

bool Bone3D::getAnimationValue(Vec3* translation, Quaternion* rotation, Vec3* scale, float* weight) const {
    BlendState pose = blended();
    if (translation) *translation = pose.translation;
    if (rotation) *rotation = pose.rotation;
    if (scale) *scale = pose.scale;
    if (weight) *weight = pose.weight;
    return animated_ || !states_.empty();
}

Mat4 Bone3D::getLocalMat() const {
    // The rest matrix is returned as set, not recomposed from its decomposition.
    if (states_.empty() && !animated_) return oriPose_;
    BlendState pose = blended();
    return Mat4::createTranslation(pose.translation) * Mat4::createRotation(pose.rotation) *
           Mat4::createScale(pose.scale);
}

void Bone3D::updateWorldMat(const Mat4& parentWorld) {
    world_ = parentWorld * getLocalMat();
    // The next frame therefore starts with no requests, while shown_ keeps the pose for frames in
    // which nothing animates the bone.
    if (!states_.empty()) {
        shown_ = blended();
        animated_ = true;
        states_.clear();
    }
    for (Bone3D* child : children_) child->updateWorldMat(world_);
}

void Bone3D::addChildBone(Bone3D* child) {
    if (!child || child == this) return;
    child->parent_ = this;
    children_.push_back(child);
}

}  // namespace engine
