#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec4.h"

namespace engine {

class Bone3D;
class Skeleton3D;

// What a skinned mesh draws with: the matrix palette, three vec4 rows (the
// upper three rows of a bone's skinning matrix) per bone, uploaded as
// "u_matrixPalette". A skin made from a skeleton computes its palette from
// the bones' poses; a skin of bare rows keeps what it was given.
class MeshSkin : public Ref {
public:
    // As many bones as the built-in skinned programs' palette holds.
    static constexpr size_t kMaxBones = 60;

    // Every bone at rest: identity rows.
    static MeshSkin* create(size_t boneCount);
    // The named bones of the skeleton, with their inverse bind poses in the
    // same order. A name the skeleton lacks (logged) keeps identity rows.
    static MeshSkin* create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                            const std::vector<Mat4>& invBindPoses);

    size_t getBoneCount() const { return palette_.size() / 3; }
    Skeleton3D* getSkeleton() const { return skeleton_; }
    // Null for a name the skeleton lacks.
    Bone3D* getBoneByIndex(size_t index) const { return index < bones_.size() ? bones_[index] : nullptr; }
    // The bones' current poses times their inverse bind poses.
    const std::vector<Vec4>& getMatrixPalette();
    // Three rows per bone; a trailing partial bone is dropped.
    void setMatrixPalette(std::vector<Vec4> palette) {
        palette.resize(palette.size() - palette.size() % 3);
        palette_ = std::move(palette);
    }

    ~MeshSkin() override;

private:
    MeshSkin() = default;

    std::vector<Vec4> palette_;
    Skeleton3D* skeleton_ = nullptr;
    std::vector<Bone3D*> bones_;  // owned by the skeleton
    std::vector<Mat4> invBindPoses_;
};

}  // namespace engine
