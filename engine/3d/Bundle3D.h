#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/AABB.h"
#include "engine/math/Vec3.h"

namespace engine {

struct MaterialDatas;
struct MeshDatas;
struct NodeDatas;

// Reads model files into the mesh, node and material records that
// Sprite3D::initFrom builds from. The engine reads the ".obj" subset that
// engine/3d/README.md describes.
class Bundle3D {
public:
    // Reads an ".obj" file into one mesh of one sub-mesh "1", one node (named
    // after the file) showing it and no materials. False (logged, records
    // emptied) when the file is missing or refused.
    static bool loadObj(const std::string& path, MeshDatas* meshes, MaterialDatas* materials, NodeDatas* nodes);

    // Whether the path names a file of the ".obj" form (any letter case).
    static bool isObjFile(const std::string& path);

    // The box of the vertices the indices name: three floats from
    // `positionOffset` in each vertex of `stride` floats. Indices whose vertex
    // lies outside the data are skipped; no vertex gives an empty box.
    static AABB calculateAABB(const std::vector<float>& vertex, int stride, const std::vector<uint16_t>& index,
                              int positionOffset = 0);

    // The corners of the model file's triangles, three per triangle, in index
    // order; empty (logged) when the file cannot be read or is not ".obj".
    static std::vector<Vec3> getTrianglesList(const std::string& path);
};

}  // namespace engine
