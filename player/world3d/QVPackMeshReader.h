#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/3d/MaterialData.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/NodeData.h"

class QVBaseModelMesh;

// The records of one "pack_mesh" file: a mesh of one sub-mesh "1" and a node
// named after the mesh model, with the skin's bones.
struct QVPackMeshRecords {
    std::unique_ptr<engine::NodeDatas> nodes;
    std::unique_ptr<engine::MeshDatas> meshes;
    std::unique_ptr<engine::MaterialDatas> materials;
};

// Reads the model's "pack_mesh" file through the file utilities; false (and
// no records) on any fault of the file.
bool readPackMesh(const QVBaseModelMesh& model, QVPackMeshRecords& records);
// The same for a file's bytes; the node takes the given name.
bool readPackMeshData(const std::vector<std::uint8_t>& bytes, const std::string& nodeName, QVPackMeshRecords& records);
