/*
 * Checks and measures interleaved mesh data before upload. validate runs cheap whole-buffer checks
 * first, then the attribute, position and index checks in that order, and returns the first
 * failure as a reason string, or an empty string when all pass. Offsets are counted in floats over
 * the attribute list in order. A sub-mesh box missing from the data is computed from the positions
 * its indices reach.
 */
#include "engine/3d/MeshData.h"

#include <algorithm>
#include <cmath>

#include "engine/3d/Bundle3D.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

namespace {

// 16-bit indices reach vertices 0 to 65535.
constexpr size_t kMaxVertices = 65536;

// Only float attributes of one to four components, with a byte size that matches, on a slot below
// the program's attribute count, are accepted.
bool isWellFormed(const MeshVertexAttrib& a) {
    return a.size >= 1 && a.size <= 4 && a.type == GL_FLOAT && a.attribSizeBytes == a.size * 4 &&
           a.vertexAttrib >= 0 && a.vertexAttrib < static_cast<int>(GLProgram::VERTEX_ATTRIB_MAX);
}

std::string validateAttribs(const MeshData& data) {
    int bytes = 0;
    for (const MeshVertexAttrib& a : data.attribs) {
        if (!isWellFormed(a)) return "malformed vertex attribute on slot " + std::to_string(a.vertexAttrib);
        bytes += a.attribSizeBytes;
    }
    // Attributes may leave unused floats at the end of a vertex but may not overrun it.
    if (bytes > data.getPerVertexSize()) return "vertex attributes wider than the vertex";
    if (!data.hasAttrib(GLProgram::VERTEX_ATTRIB_POSITION)) return "no position attribute";
    return "";
}

std::string validatePositions(const MeshData& data) {
    // Relies on validateAttribs having run first: a position attribute exists, so the offset is
    // not -1, and it fits within the stride.
    const size_t offset = static_cast<size_t>(data.getAttribOffset(GLProgram::VERTEX_ATTRIB_POSITION));
    size_t size = 0;
    for (const MeshVertexAttrib& a : data.attribs)
        if (a.vertexAttrib == GLProgram::VERTEX_ATTRIB_POSITION) size = static_cast<size_t>(a.size);
    const size_t stride = static_cast<size_t>(data.vertexSizeInFloat);
    // Only position components are checked; other attributes may hold any value.
    for (size_t v = 0; v < data.getVertexCount(); ++v)
        for (size_t k = 0; k < size; ++k)
            if (!std::isfinite(data.vertex[v * stride + offset + k]))
                return "non-finite position at vertex " + std::to_string(v);
    return "";
}

std::string validateIndices(const MeshData& data) {
    const size_t count = data.getVertexCount();
    for (const MeshData::IndexArray& indices : data.subMeshIndices)
        for (uint16_t index : indices)
            if (index >= count)
                return "index " + std::to_string(index) + " at or past the vertex count " + std::to_string(count);
    return "";
}

}  // namespace

size_t MeshData::getVertexCount() const {
    // Integer division drops a partial trailing vertex; validate refuses such data anyway.
    return vertexSizeInFloat > 0 ? vertex.size() / static_cast<size_t>(vertexSizeInFloat) : 0;
}

int MeshData::getAttribOffset(int slot) const {
    int offset = 0;
    for (const MeshVertexAttrib& a : attribs) {
        if (a.vertexAttrib == slot) return offset;
        // Advances by float count, not byte size: a 3-float position puts the next attribute at
        // offset 3.
        offset += a.size;
    }
    return -1;
}

std::string MeshData::validate() const {
    if (vertexSizeInFloat <= 0) return "zero vertex stride";
    if (vertex.empty()) return "no vertices";
    if (vertex.size() % static_cast<size_t>(vertexSizeInFloat) != 0) return "vertex data is not whole vertices";
    // Exactly 65536 vertices is still allowed, since index 65535 reaches the last one.
    if (getVertexCount() > kMaxVertices) return "more vertices than 16-bit indices reach";
    for (auto check : {validateAttribs, validatePositions, validateIndices}) {
        std::string reason = check(*this);
        if (!reason.empty()) return reason;
    }
    return "";
}

AABB MeshData::getSubMeshAABB(size_t i) const {
    if (i < subMeshAABB.size()) return subMeshAABB[i];
    // A sub-mesh with neither a given box nor an index list gets an empty box.
    if (i >= subMeshIndices.size()) return AABB();
    // Without a position attribute the offset falls back to 0.
    return Bundle3D::calculateAABB(vertex, vertexSizeInFloat, subMeshIndices[i],
                                   std::max(0, getAttribOffset(GLProgram::VERTEX_ATTRIB_POSITION)));
}

}  // namespace engine
