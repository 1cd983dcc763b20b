#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Bone3D;
struct NodeData;

// The bones of a skinned model, built from a node tree (each node a bone with
// its rest pose). Owns its bones.
class Skeleton3D : public Ref {
public:
    static Skeleton3D* create(const std::vector<std::unique_ptr<NodeData>>& nodes);

    size_t getBoneCount() const { return bones_.size(); }
    // Null out of range.
    Bone3D* getBoneByIndex(size_t index) const;
    // The first bone of that name in depth-first node order, or null.
    Bone3D* getBoneByName(const std::string& name) const;
    // -1 when the bone is not one of this skeleton's.
    int getBoneIndex(const Bone3D* bone) const;
    size_t getRootCount() const { return roots_.size(); }
    Bone3D* getRootBone(size_t index) const;

    // Poses every bone for this frame from the values its animations set.
    void updateBoneMatrix();

    ~Skeleton3D() override;

private:
    Skeleton3D() = default;
    Bone3D* addBone(const NodeData& node, int depth);

    std::vector<Bone3D*> bones_;
    std::vector<Bone3D*> roots_;
};

}  // namespace engine
