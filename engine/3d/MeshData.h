#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AABB.h"

namespace engine {

// One attribute of an interleaved vertex: `size` floats fed to the program's
// attribute slot `vertexAttrib` (GLProgram::VERTEX_ATTRIB_*), `attribSizeBytes`
// bytes of the vertex.
struct MeshVertexAttrib {
    GLint size = 0;
    GLenum type = GL_FLOAT;
    int vertexAttrib = 0;
    int attribSizeBytes = 0;

    // `size` floats on the slot.
    static MeshVertexAttrib floats(int slot, int size) { return {size, GL_FLOAT, slot, size * 4}; }
    bool operator==(const MeshVertexAttrib&) const = default;
};

// The vertices of one mesh and the index lists (sub-meshes) drawn from them.
// Vertices are interleaved floats: `vertexSizeInFloat` per vertex, laid out as
// `attribs` in order (they may leave floats at the end of a vertex unused).
// Indices are 16-bit and make a list of triangles.
struct MeshData {
    using IndexArray = std::vector<uint16_t>;

    std::vector<float> vertex;
    int vertexSizeInFloat = 0;
    std::vector<IndexArray> subMeshIndices;
    std::vector<std::string> subMeshIds;
    // One box per sub-mesh, over the positions it indexes; missing boxes are
    // computed by computeSubMeshAABBs.
    std::vector<AABB> subMeshAABB;
    std::vector<MeshVertexAttrib> attribs;

    size_t getVertexCount() const;
    // Bytes of one vertex.
    int getPerVertexSize() const { return vertexSizeInFloat * 4; }
    // Float offset of the attribute on the slot within a vertex; -1 when absent.
    int getAttribOffset(int slot) const;
    bool hasAttrib(int slot) const { return getAttribOffset(slot) >= 0; }

    // Why the data cannot be drawn safely (empty when it can): no vertices, a
    // zero stride, data that is not whole vertices, more vertices than 16-bit
    // indices reach, a malformed attribute or attributes wider than the
    // vertex, no position attribute, a non-finite position, or an index at or
    // past the vertex count.
    std::string validate() const;
    // The box of sub-mesh i: the one given, else computed from its indices.
    AABB getSubMeshAABB(size_t i) const;
    void resetData() { *this = MeshData(); }
};

// The meshes of one model file.
struct MeshDatas {
    std::vector<std::unique_ptr<MeshData>> meshDatas;
    void resetData() { meshDatas.clear(); }
};

}  // namespace engine
