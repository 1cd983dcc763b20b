#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/3d/MeshData.h"
#include "engine/base/Ref.h"
#include "engine/math/AABB.h"
#include "engine/math/BlendFunc.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec4.h"

namespace engine {

class GLProgramState;
class Material;
class MeshCommand;
class MeshSkin;
class MeshVertexData;
class Renderer;
class Texture2D;

// One sub-mesh of some vertex data, drawn with a material (one command per
// pass of its current technique), a diffuse texture on unit 0 (a white one
// when it has none) and a blend function. New meshes draw with the built-in
// 3D program that fits their attributes and skin.
class Mesh : public Ref {
public:
    using IndexArray = MeshData::IndexArray;

    // A mesh of its own data: vertices of `perVertexSizeInFloat` floats laid
    // out as the attributes say, and a triangle list. Null (logged) when the
    // data is refused (MeshData::validate). Needs a GL context.
    static Mesh* create(const std::vector<float>& vertices, int perVertexSizeInFloat, const IndexArray& indices,
                        const std::vector<MeshVertexAttrib>& attribs);
    // Sub-mesh `subMesh` of shared vertex data; null when there is no such sub-mesh.
    static Mesh* create(const std::string& name, MeshVertexData* vertexData, size_t subMesh);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    MeshVertexData* getMeshVertexData() const { return vertexData_; }
    size_t getSubMeshIndex() const { return subMesh_; }
    // The sub-mesh's box in the mesh's own space.
    const AABB& getAABB() const { return aabb_; }
    bool hasVertexAttrib(int slot) const;

    void setTexture(Texture2D* texture);
    // Through the texture cache; a file that cannot be loaded leaves no texture.
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return texture_; }

    void setMaterial(Material* material);
    Material* getMaterial() const { return material_; }
    // A new material of one pass drawing with the program state.
    void setGLProgramState(GLProgramState* programState);
    // The program state of the current technique's first pass.
    GLProgramState* getGLProgramState() const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Transparent meshes are drawn after the opaque ones, back to front.
    void setTransparent(bool transparent) { transparent_ = transparent; }
    bool isTransparent() const { return transparent_; }
    // Drawn among the 2D commands at its global z, without depth test.
    void setForce2DQueue(bool force2D) { force2D_ = force2D; }
    bool isForce2DQueue() const { return force2D_; }
    // An opaque mesh behind all others where they overlap (a ground) is drawn
    // after the other opaque meshes, so what covers it is not shaded twice.
    void setBackdrop(bool backdrop) { backdrop_ = backdrop; }
    bool isBackdrop() const { return backdrop_; }

    // The skin's palette reaches the program as "u_matrixPalette". A mesh
    // drawing with a built-in program switches to the form for the skin.
    void setSkin(MeshSkin* skin);
    MeshSkin* getSkin() const { return skin_; }

    // Queues the mesh's commands: at `globalZOrder`, with the node-to-world
    // transform, "u_color" = colour; transparent meshes write depth only when
    // forced. The light mask is the caller's (the engine has no lights).
    void draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags, unsigned int lightMask,
              const Vec4& color, bool forceDepthWrite);

    ~Mesh() override;

private:
    Mesh() = default;
    void useBuiltinMaterial();
    MeshCommand& commandForPass(size_t pass);

    std::string name_;
    MeshVertexData* vertexData_ = nullptr;
    size_t subMesh_ = 0;
    AABB aabb_;
    Texture2D* texture_ = nullptr;
    Material* material_ = nullptr;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool transparent_ = false;
    bool force2D_ = false;
    bool backdrop_ = false;
    MeshSkin* skin_ = nullptr;
    // Grows only: queued commands must stay where they are until rendered.
    std::vector<std::unique_ptr<MeshCommand>> commands_;
};

}  // namespace engine
