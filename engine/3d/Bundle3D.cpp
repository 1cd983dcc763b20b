/*
 * Turns an ".obj" file into the engine's mesh, node and material records and offers geometry
 * helpers over mesh data. loadObj empties the output records first, so a failure leaves them
 * empty. It then parses the file with ObjReader into one mesh and adds a single node whose model
 * shows the mesh's first sub-mesh. getTrianglesList reuses loadObj and flattens every sub-mesh's
 * indices into positions; calculateAABB grows a box over indexed positions.
 */
#include "engine/3d/Bundle3D.h"

#include <cctype>
#include <memory>

#include "engine/3d/MaterialData.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/ObjReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// "dir/crate.obj" gives "crate".
std::string fileStem(const std::string& path) {
    // Both separators count: "a\\b/crate.obj" gives "crate". A name like ".hidden", whose only dot
    // is first, is kept whole.
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

bool Bundle3D::isObjFile(const std::string& path) {
    // Fewer than four characters cannot hold ".obj".
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".obj";
}

bool Bundle3D::loadObj(const std::string& path, MeshDatas* meshes, MaterialDatas* materials, NodeDatas* nodes) {
    meshes->resetData();
    materials->resetData();
    nodes->resetData();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("Bundle3D: no such file: %s", path.c_str());
        return false;
    }
    auto mesh = std::make_unique<MeshData>();
    std::string error;
    if (!ObjReader::read(files->getStringFromFile(path), mesh.get(), &error)) {
        log("Bundle3D: %s refused: %s", path.c_str(), error.c_str());
        return false;
    }
    auto model = std::make_unique<ModelData>();
    // The node shows the first sub-mesh id the reader produced.
    model->subMeshId = mesh->subMeshIds.front();
    auto node = std::make_unique<NodeData>();
    node->id = fileStem(path);
    node->modelNodeDatas.push_back(std::move(model));
    nodes->nodes.push_back(std::move(node));
    meshes->meshDatas.push_back(std::move(mesh));
    return true;
}

AABB Bundle3D::calculateAABB(const std::vector<float>& vertex, int stride, const std::vector<uint16_t>& index,
                             int positionOffset) {
    AABB box;
    if (stride <= 0 || positionOffset < 0) return box;
    for (uint16_t i : index) {
        // Computed in size_t, so a large index times the stride does not overflow int. The next
        // check skips vertices whose three floats would run past the data.
        size_t first = static_cast<size_t>(i) * static_cast<size_t>(stride) + static_cast<size_t>(positionOffset);
        if (first + 3 > vertex.size()) continue;
        Vec3 point(vertex[first], vertex[first + 1], vertex[first + 2]);
        box.updateMinMax(&point, 1);
    }
    return box;
}

std::vector<Vec3> Bundle3D::getTrianglesList(const std::string& path) {
    MeshDatas meshes;
    MaterialDatas materials;
    NodeDatas nodes;
    std::vector<Vec3> corners;
    if (!isObjFile(path)) {
        log("Bundle3D: %s is not an .obj file", path.c_str());
        return corners;
    }
    if (!loadObj(path, &meshes, &materials, &nodes)) return corners;
    for (const auto& mesh : meshes.meshDatas) {
        // The position is taken as the first three floats of each vertex.
        const size_t stride = static_cast<size_t>(mesh->vertexSizeInFloat);
        for (const MeshData::IndexArray& indices : mesh->subMeshIndices)
            for (uint16_t i : indices)
                corners.emplace_back(mesh->vertex[i * stride], mesh->vertex[i * stride + 1],
                                     mesh->vertex[i * stride + 2]);
    }
    return corners;
}

}  // namespace engine
