/*
 * Builds and refreshes a skin's matrix palette, three rows per bone. A skin of a given bone count
 * starts with identity rows. A skin made from a skeleton also keeps, per bone, the looked-up bone
 * and its inverse bind pose, and getMatrixPalette rewrites each found bone's rows from its current
 * world matrix.
 */
#include "engine/3d/MeshSkin.h"

#include "engine/3d/Bone3D.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Bone b owns palette entries 3b to 3b+2, so bone 2 writes entries 6, 7 and 8; the matrix's fourth
// row is not stored.
void putRows(const Mat4& m, std::vector<Vec4>& palette, size_t bone) {
    // Mat4 is column-major: row r is m[r], m[4 + r], m[8 + r], m[12 + r].
    for (size_t r = 0; r < 3; ++r) palette[bone * 3 + r] = Vec4(m.m[r], m.m[4 + r], m.m[8 + r], m.m[12 + r]);
}

}  // namespace

MeshSkin* MeshSkin::create(size_t boneCount) {
    auto* skin = new MeshSkin();
    skin->palette_.resize(boneCount * 3);
    for (size_t bone = 0; bone < boneCount; ++bone) putRows(Mat4::IDENTITY, skin->palette_, bone);
    skin->autorelease();
    return skin;
}

MeshSkin* MeshSkin::create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                           const std::vector<Mat4>& invBindPoses) {
    MeshSkin* skin = create(boneNames.size());
    // The skeleton stays held by the skin until the destructor releases it.
    setRetained(skin->skeleton_, skeleton);
    for (size_t i = 0; i < boneNames.size(); ++i) {
        Bone3D* bone = skeleton ? skeleton->getBoneByName(boneNames[i]) : nullptr;
        if (!bone) log("MeshSkin: the skeleton has no bone '%s'", boneNames[i].c_str());
        skin->bones_.push_back(bone);
        // A missing inverse bind pose defaults to identity, so a shorter list is accepted.
        skin->invBindPoses_.push_back(i < invBindPoses.size() ? invBindPoses[i] : Mat4::IDENTITY);
    }
    return skin;
}

MeshSkin::~MeshSkin() {
    if (skeleton_) skeleton_->release();
}

const std::vector<Vec4>& MeshSkin::getMatrixPalette() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        // A null bone (a name the skeleton lacked) keeps its current rows: identity, unless
        // setMatrixPalette changed them.
        if (bones_[i]) putRows(bones_[i]->getWorldMat() * invBindPoses_[i], palette_, i);
    }
    return palette_;
}

}  // namespace engine
