#pragma once

#include <string>
#include <vector>

#include "engine/math/Mat4.h"

namespace engine {

// What a node of a model shows: the sub-mesh of that id, drawn with the
// material of that id, skinned by the named bones (with their inverse bind
// poses, in the same order) when there are any.
struct ModelData {
    std::string subMeshId;
    std::string materialId;
    std::vector<std::string> bones;
    std::vector<Mat4> invBindPose;
};

}  // namespace engine
