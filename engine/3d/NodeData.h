#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"

namespace engine {

// One node of a 3D node tree as a bundle or skeleton describes it: a name, a
// local transform and the child nodes it owns.
struct NodeData {
    std::string id;
    Mat4 transform;  // identity unless given
    std::vector<std::unique_ptr<NodeData>> children;
};

}  // namespace engine
