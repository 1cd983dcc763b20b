/*
 * Turns mesh data into GL buffers. create rejects data that MeshData::validate refuses. upload
 * copies the attribute layout, puts all vertices in one static buffer and each sub-mesh's indices
 * in a buffer of its own. The destructor deletes every buffer it made.
 */
#include "engine/3d/MeshVertexData.h"

#include "engine/platform/Log.h"

namespace engine {

MeshVertexData* MeshVertexData::create(const MeshData& data) {
    std::string reason = data.validate();
    if (!reason.empty()) {
        log("MeshVertexData: mesh data refused: %s", reason.c_str());
        return nullptr;
    }
    auto* vertexData = new MeshVertexData();
    vertexData->upload(data);
    vertexData->autorelease();
    return vertexData;
}

void MeshVertexData::upload(const MeshData& data) {
    attribs_ = data.attribs;
    sizePerVertex_ = data.getPerVertexSize();
    vertexCount_ = data.getVertexCount();
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertex.size() * sizeof(float)), data.vertex.data(),
                 GL_STATIC_DRAW);
    // Unbinding after upload leaves no vertex buffer bound for later GL code.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (size_t i = 0; i < data.subMeshIndices.size(); ++i) {
        const MeshData::IndexArray& indices = data.subMeshIndices[i];
        SubMesh subMesh;
        // Sub-meshes beyond the id list get an empty id.
        subMesh.id = i < data.subMeshIds.size() ? data.subMeshIds[i] : "";
        // Trailing indices that do not form a triangle are uploaded but not counted: 8 indices
        // draw as 6.
        subMesh.indexCount = static_cast<GLsizei>(indices.size() - indices.size() % 3);
        // The box is taken now, while the source data is at hand, and kept with the sub-mesh.
        subMesh.aabb = data.getSubMeshAABB(i);
        glGenBuffers(1, &subMesh.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, subMesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        subMeshes_.push_back(subMesh);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

MeshVertexData::~MeshVertexData() {
    for (const SubMesh& subMesh : subMeshes_) glDeleteBuffers(1, &subMesh.indexBuffer);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

bool MeshVertexData::hasAttrib(int slot) const {
    for (const MeshVertexAttrib& a : attribs_)
        if (a.vertexAttrib == slot) return true;
    return false;
}

const MeshVertexData::SubMesh* MeshVertexData::getSubMeshById(const std::string& id) const {
    for (const SubMesh& subMesh : subMeshes_)
        if (subMesh.id == id) return &subMesh;
    return nullptr;
}

}  // namespace engine
