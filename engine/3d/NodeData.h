#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/3d/ModelData.h"
#include "engine/math/Mat4.h"

namespace engine {

// One node of a 3D node tree as a bundle or skeleton describes it: a name, a
// local transform, the models it shows and the child nodes it owns.
struct NodeData {
    std::string id;
    Mat4 transform;  // identity unless given
    std::vector<std::unique_ptr<ModelData>> modelNodeDatas;
    std::vector<std::unique_ptr<NodeData>> children;
};

// The node trees of one model file: its skeleton and the nodes that show meshes.
struct NodeDatas {
    std::vector<std::unique_ptr<NodeData>> skeleton;
    std::vector<std::unique_ptr<NodeData>> nodes;
    void resetData() {
        skeleton.clear();
        nodes.clear();
    }
};

}  // namespace engine
