// Feeds arbitrary text to the ".obj" reader. A mesh it accepts must pass the
// mesh-data checks as it stands (every index within the vertices, positions
// finite) and have the box of its vertices; a refusal must give a reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/3d/Bundle3D.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/ObjReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MeshData mesh;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::ObjReader::read(text, &mesh, &error)) {
        if (error.empty() || !mesh.vertex.empty()) std::abort();
        return 0;
    }
    if (!mesh.validate().empty() || mesh.subMeshIndices.size() != 1 || mesh.subMeshAABB.size() != 1) std::abort();
    engine::AABB box = engine::Bundle3D::calculateAABB(mesh.vertex, mesh.vertexSizeInFloat, mesh.subMeshIndices[0]);
    if (box.isEmpty() || !(box.min == mesh.subMeshAABB[0].min) || !(box.max == mesh.subMeshAABB[0].max)) std::abort();
    return 0;
}
