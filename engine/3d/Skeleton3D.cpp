/*
 * Builds a bone tree that mirrors a tree of node records. Each non-null node becomes a retained
 * Bone3D carrying the node's transform as its original pose. bones_ lists every bone in
 * depth-first pre-order, and roots_ holds the bones of the top-level nodes. Posing walks down from
 * each root, and the destructor releases each bone once.
 */
#include "engine/3d/Skeleton3D.h"

#include <algorithm>

#include "engine/3d/Bone3D.h"
#include "engine/3d/NodeData.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Deeper node trees come only from damaged data; the walk stops there.
constexpr int kMaxDepth = 256;

}  // namespace

Skeleton3D* Skeleton3D::create(const std::vector<std::unique_ptr<NodeData>>& nodes) {
    auto* skeleton = new Skeleton3D();
    for (const auto& node : nodes) {
        if (!node) continue;
        // roots_ takes no reference of its own; the root is already retained through bones_.
        if (Bone3D* root = skeleton->addBone(*node, 0)) skeleton->roots_.push_back(root);
    }
    skeleton->autorelease();
    return skeleton;
}

Bone3D* Skeleton3D::addBone(const NodeData& node, int depth) {
    // The top nodes are at depth 0; a node at depth 256 is dropped with its whole subtree, and its
    // parent keeps its other children.
    if (depth >= kMaxDepth) {
        log("Skeleton3D: bones below '%s' are nested too deep; they are left out", node.id.c_str());
        return nullptr;
    }
    Bone3D* bone = Bone3D::create(node.id);
    // The skeleton's own reference, given back in the destructor.
    bone->retain();
    bone->setOriPose(node.transform);
    // The bone is pushed before its children, so the indices run in pre-order: a root is 0, its
    // first child 1, and so on.
    bones_.push_back(bone);
    for (const auto& child : node.children) {
        if (!child) continue;
        if (Bone3D* childBone = addBone(*child, depth + 1)) bone->addChildBone(childBone);
    }
    return bone;
}

Skeleton3D::~Skeleton3D() {
    for (Bone3D* bone : bones_) bone->release();
}

Bone3D* Skeleton3D::getBoneByIndex(size_t index) const {
    return index < bones_.size() ? bones_[index] : nullptr;
}

Bone3D* Skeleton3D::getBoneByName(const std::string& name) const {
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const Bone3D* bone) { return bone->getName() == name; });
    return it == bones_.end() ? nullptr : *it;
}

int Skeleton3D::getBoneIndex(const Bone3D* bone) const {
    auto it = std::find(bones_.begin(), bones_.end(), bone);
    // The position in bones_, which getBoneByIndex accepts.
    return it == bones_.end() ? -1 : static_cast<int>(it - bones_.begin());
}

Bone3D* Skeleton3D::getRootBone(size_t index) const {
    return index < roots_.size() ? roots_[index] : nullptr;
}

void Skeleton3D::updateBoneMatrix() {
    // Each root tree is posed with the identity matrix as its parent.
    for (Bone3D* root : roots_) root->updateWorldMat(Mat4::IDENTITY);
}

}  // namespace engine
