#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

#include "engine/3d/MeshData.h"
#include "engine/base/Ref.h"
#include "engine/math/AABB.h"

namespace engine {

// A mesh's vertices in a GL buffer and each sub-mesh's 16-bit indices in a
// buffer of its own: what every mesh (and every sprite) drawn from the same
// data shares. Needs a GL context.
class MeshVertexData : public Ref {
public:
    struct SubMesh {
        std::string id;
        GLuint indexBuffer = 0;
        // Whole triangles only: a trailing index or two are not drawn.
        GLsizei indexCount = 0;
        AABB aabb;
    };

    // Null (logged with the reason) when the data is refused by MeshData::validate.
    static MeshVertexData* create(const MeshData& data);

    GLuint getVertexBuffer() const { return vertexBuffer_; }
    const std::vector<MeshVertexAttrib>& getAttribs() const { return attribs_; }
    bool hasAttrib(int slot) const;
    // Bytes of one vertex.
    int getSizePerVertex() const { return sizePerVertex_; }
    size_t getVertexCount() const { return vertexCount_; }

    size_t getSubMeshCount() const { return subMeshes_.size(); }
    const SubMesh* getSubMesh(size_t index) const { return index < subMeshes_.size() ? &subMeshes_[index] : nullptr; }
    // Null when no sub-mesh has that id.
    const SubMesh* getSubMeshById(const std::string& id) const;

    ~MeshVertexData() override;

private:
    MeshVertexData() = default;
    void upload(const MeshData& data);

    GLuint vertexBuffer_ = 0;
    std::vector<MeshVertexAttrib> attribs_;
    int sizePerVertex_ = 0;
    size_t vertexCount_ = 0;
    std::vector<SubMesh> subMeshes_;
};

}  // namespace engine
