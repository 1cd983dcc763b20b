#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

namespace engine {

// One joint of a skeleton: a rest pose relative to its parent bone, and the
// poses the animations running on it ask for this frame, blended by weight.
// Its skeleton owns it; parent and children are not retained.
class Bone3D : public Ref {
public:
    enum class BlendMode {
        // The value replaces whatever else was asked for this frame.
        Replace = 0,
        // The value is blended with the others by weight.
        Blend = 1,
    };

    // One pose asked for this frame.
    struct BlendState {
        Vec3 translation;
        Quaternion rotation;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        const void* tag = nullptr;
        float weight = 1.0f;
    };

    static Bone3D* create(const std::string& name);

    const std::string& getName() const { return name_; }

    // The pose relative to the parent bone when nothing animates it.
    void setOriPose(const Mat4& pose);
    const Mat4& getOriPose() const { return oriPose_; }

    // Asks for a pose this frame. A later value with the same tag (the same
    // animation) replaces the earlier one; a null tag always adds one.
    void setAnimationValue(const Vec3& translation, const Quaternion& rotation, const Vec3& scale,
                           const void* tag = nullptr, float weight = 1.0f, BlendMode mode = BlendMode::Blend);
    // The pose the bone shows: this frame's values blended by weight (the
    // last frame's once they were applied), else the rest pose; the weight is
    // their sum (1 for the rest pose). False when nothing animates the bone.
    bool getAnimationValue(Vec3* translation, Quaternion* rotation, Vec3* scale, float* weight) const;

    // The pose relative to the parent bone, as shown this frame.
    Mat4 getLocalMat() const;
    // The pose in the skeleton's space, as of the last update.
    const Mat4& getWorldMat() const { return world_; }
    // Recomputes the world pose of this bone and those below it, then lets the
    // frame's values go (they stay readable as the shown pose).
    void updateWorldMat(const Mat4& parentWorld);

    Bone3D* getParentBone() const { return parent_; }
    const std::vector<Bone3D*>& getChildBones() const { return children_; }
    void addChildBone(Bone3D* child);

private:
    explicit Bone3D(std::string name) : name_(std::move(name)) {}
    BlendState blended() const;

    std::string name_;
    Mat4 oriPose_;
    BlendState rest_;
    std::vector<BlendState> states_;
    BlendState shown_;
    bool animated_ = false;
    Mat4 world_;
    Bone3D* parent_ = nullptr;
    std::vector<Bone3D*> children_;
};

}  // namespace engine
