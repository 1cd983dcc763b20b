#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AABB.h"
#include "engine/math/BlendFunc.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgramState;
class Material;
class Mesh;
class MeshVertexData;
class Skeleton3D;
class Texture2D;
struct MaterialDatas;
struct MeshDatas;
struct NodeData;
struct NodeDatas;

// A node that shows meshes. Its meshes take the node's displayed colour and
// opacity; it is skipped when its box lies outside the visiting camera's
// view. 2D sprites and labels below it are drawn among the transparent 3D
// commands at their depth, so its meshes hide them.
class Sprite3D : public Node {
public:
    static Sprite3D* create();
    // Null (logged) when the file cannot be loaded.
    static Sprite3D* create(const std::string& modelPath);

    // An ".obj" file (README.md of this folder), through the sprite-data cache:
    // the first sprite of a file reads it and caches what later ones share.
    // Other extensions are logged and refused.
    virtual bool initWithFile(const std::string& path);
    // Builds the meshes from the records: one mesh per model of each node,
    // the top-level nodes' models on this sprite (a node with a transform or
    // children gets a child sprite). False when mesh data is refused.
    bool initFrom(const NodeDatas& nodes, const MeshDatas& meshes, const MaterialDatas& materials);
    // Builds the meshes from the cached data under the key; false when there is none.
    bool loadFromCache(const std::string& path);

    void addMesh(Mesh* mesh);
    Mesh* getMeshByIndex(int index) const;
    Mesh* getMeshByName(const std::string& name) const;
    // The first mesh, or null.
    Mesh* getMesh() const { return getMeshByIndex(0); }
    const std::vector<Mesh*>& getMeshes() const { return meshes_; }
    int getMeshCount() const { return static_cast<int>(meshes_.size()); }

    // The meshes' box in the sprite's own space; empty without meshes.
    const AABB& getAABB() const;
    // That box merged with the boxes of the 3D sprites below, in this
    // sprite's space.
    AABB getAABBRecursively() const;
    // The x-y extent of the box in the parent's space.
    Rect getBoundingBox() const override;

    // Every mesh draws with the material (the first mesh with it, the others
    // with clones, so their state blocks stay their own).
    void setMaterial(Material* material);
    void setMaterial(Material* material, int meshIndex);
    Material* getMaterial(int meshIndex) const;
    // Every mesh draws with a new material of one pass with the state.
    virtual void setGLProgramState(GLProgramState* programState);
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& path);
    virtual void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Kept for whoever lights the sprite; the engine has no lights.
    void setLightMask(unsigned int mask) { lightMask_ = mask; }
    unsigned int getLightMask() const { return lightMask_; }
    // Back-face culling in every mesh's material.
    void setCullFaceEnabled(bool enabled);
    // Draws the meshes (also those of the model's child sprites) among the 2D
    // commands at the node's global z, without depth test, and the 2D nodes
    // below in their usual groups.
    void setForce2DQueue(bool force2D);
    bool isForce2DQueue() const { return force2D_; }

    // The bones that skinned meshes here and below follow; the sprite poses
    // them before each visit. Null for none.
    void setSkeleton(Skeleton3D* skeleton);
    Skeleton3D* getSkeleton() const { return skeleton_; }
    // A child node that moves with the bone; null when the skeleton has no
    // such bone. Asking again gives the same node.
    Node* getAttachNode(const std::string& boneName);
    void removeAttachNode(const std::string& boneName);
    void removeAllAttachNode();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    ~Sprite3D() override;

protected:
    Sprite3D() = default;

    // The vertex data the meshes were built from (what a cache entry keeps).
    const std::vector<MeshVertexData*>& getMeshVertexDatas() const { return vertexDatas_; }
    // Drops the meshes, their vertex data and the child sprites of the model.
    void removeModel();
    // Builds the meshes from the records and caches them under the key, as a
    // model file's first sprite does: for loaders of other formats.
    bool initFromAndCache(const std::string& key, const MeshDatas& meshes, std::unique_ptr<NodeDatas> nodes,
                          std::unique_ptr<MaterialDatas> materials);

private:
    bool buildFromRecords(const NodeDatas& nodes, const MeshDatas& meshes, const MaterialDatas& materials,
                          std::vector<Mesh*>* built);
    // Makes the meshes of the nodes from vertexDatas_, in node order, and
    // lists them in that order.
    void buildModel(const NodeDatas& nodes, const MaterialDatas& materials, std::vector<Mesh*>* built);
    void addNode(Sprite3D* parent, const NodeData& node, const MaterialDatas& materials, std::vector<Mesh*>* built);
    Mesh* createMesh(const std::string& name, const std::string& subMeshId) const;
    Sprite3D* addModelChild(Sprite3D* parent, const NodeData& node);
    void cacheModel(const std::string& path, const std::vector<Mesh*>& built, std::unique_ptr<NodeDatas> nodes,
                    std::unique_ptr<MaterialDatas> materials) const;

    std::vector<Mesh*> meshes_;
    std::vector<MeshVertexData*> vertexDatas_;
    std::vector<Sprite3D*> modelChildren_;
    mutable AABB aabb_;
    mutable bool aabbDirty_ = true;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    unsigned int lightMask_ = 0xFFFFFFFFu;
    bool force2D_ = false;
    Skeleton3D* skeleton_ = nullptr;
    std::map<std::string, Node*> attachments_;  // retained
};

}  // namespace engine
