/*
 * Builds a Sprite3D from model records. Each mesh record becomes retained vertex data, and the
 * node tree is walked to make one Mesh per model. A node with a non-identity transform becomes a
 * child Sprite3D, and the meshes and nodes under it go onto that child. The first sprite to load a
 * file stores the vertex data, the meshes' program states and the records in Sprite3DCache; later
 * sprites reuse the vertex data and clone the states. The sprite retains its meshes, vertex data,
 * model children, attach nodes and skeleton, and releases them in removeModel, removeAttachNode or
 * the destructor. Each visit poses the skeleton first, then draws the meshes if their box passes
 * the frustum test.
 */
#include "engine/3d/Sprite3D.h"

#include <algorithm>

#include "engine/3d/Bone3D.h"
#include "engine/3d/Bundle3D.h"
#include "engine/3d/MaterialData.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/MeshVertexData.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/3d/Sprite3DCache.h"
#include "engine/platform/Log.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Material.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Camera.h"

namespace engine {

Sprite3D* Sprite3D::create() {
    auto* sprite = new Sprite3D();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelPath) {
    auto* sprite = new Sprite3D();
    if (!sprite->initWithFile(modelPath)) {
        // Not yet autoreleased, so a failed load is deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

namespace {

// A node that carries its children along with a bone of its sprite's skeleton.
class AttachNode : public Node {
public:
    static AttachNode* create(Bone3D* bone) {
        auto* node = new AttachNode();
        node->bone_ = bone;
        // Held for the node's lifetime and released in ~AttachNode.
        node->bone_->retain();
        node->init();
        node->autorelease();
        return node;
    }

    const Mat4& getNodeToParentTransform() const override {
        // The bone's world matrix is applied before the node's own transform, so the node's
        // position and rotation act as offsets in bone space; the product is kept in a member
        // because a reference is returned.
        placed_ = bone_->getWorldMat() * Node::getNodeToParentTransform();
        return placed_;
    }

    // The bone moves every frame, so the transform is always fresh.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override {
        // Node::visit recomputes transforms every frame even when nothing on the node itself
        // changed.
        Node::visit(renderer, parentTransform, parentFlags | FLAGS_TRANSFORM_DIRTY);
    }

    ~AttachNode() override { bone_->release(); }

private:
    Bone3D* bone_ = nullptr;
    mutable Mat4 placed_;
};

}  // namespace

Sprite3D::~Sprite3D() {
    // Releases the references taken in getAttachNode; the child list holds its own.
    for (auto& [name, node] : attachments_) node->release();
    if (skeleton_) skeleton_->release();
    for (Mesh* mesh : meshes_) mesh->release();
    for (MeshVertexData* data : vertexDatas_) data->release();
    for (Sprite3D* child : modelChildren_) child->release();
}

// ---- Loading ---------------------------------------------------------------

bool Sprite3D::initWithFile(const std::string& path) {
    // The extension is checked before the cache, so other formats never reach the cache.
    if (!Bundle3D::isObjFile(path)) {
        log("Sprite3D: unsupported model file: %s", path.c_str());
        return false;
    }
    if (loadFromCache(path)) return true;
    MeshDatas meshes;
    auto materials = std::make_unique<MaterialDatas>();
    auto nodes = std::make_unique<NodeDatas>();
    // The records are kept in unique_ptrs so they can be handed to the cache after building.
    if (!Bundle3D::loadObj(path, &meshes, materials.get(), nodes.get())) return false;
    std::vector<Mesh*> built;
    if (!buildFromRecords(*nodes, meshes, *materials, &built)) return false;
    // Only a successful build is cached.
    cacheModel(path, built, std::move(nodes), std::move(materials));
    return true;
}

bool Sprite3D::initFromAndCache(const std::string& key, const MeshDatas& meshes, std::unique_ptr<NodeDatas> nodes,
                                std::unique_ptr<MaterialDatas> materials) {
    if (!nodes || !materials) return false;
    std::vector<Mesh*> built;
    if (!buildFromRecords(*nodes, meshes, *materials, &built)) return false;
    cacheModel(key, built, std::move(nodes), std::move(materials));
    return true;
}

bool Sprite3D::initFrom(const NodeDatas& nodes, const MeshDatas& meshes, const MaterialDatas& materials) {
    // A null list means nothing is cached and the meshes are not recorded.
    return buildFromRecords(nodes, meshes, materials, nullptr);
}

bool Sprite3D::buildFromRecords(const NodeDatas& nodes, const MeshDatas& meshes, const MaterialDatas& materials,
                                std::vector<Mesh*>* built) {
    // Any previous model is dropped first, and again on failure, so a failed build leaves the
    // sprite without meshes.
    removeModel();
    for (const auto& meshData : meshes.meshDatas) {
        // A null record or refused data stops the build and releases the data made so far.
        MeshVertexData* data = meshData ? MeshVertexData::create(*meshData) : nullptr;
        if (!data) {
            removeModel();
            return false;
        }
        data->retain();
        vertexDatas_.push_back(data);
    }
    buildModel(nodes, materials, built);
    return true;
}

bool Sprite3D::loadFromCache(const std::string& path) {
    Sprite3DData* data = Sprite3DCache::getInstance()->getSpriteData(path);
    if (!data) return false;
    removeModel();
    // The vertex data is shared with the cache entry; this sprite retains it for itself.
    for (MeshVertexData* vertexData : data->getMeshVertexDatas()) {
        vertexData->retain();
        vertexDatas_.push_back(vertexData);
    }
    std::vector<Mesh*> built;
    buildModel(*data->nodedatas, *data->materialdatas, &built);
    // Each mesh starts as the cached sprite's did, with values of its own.
    const std::vector<GLProgramState*>& states = data->getGLProgramStates();
    // States are paired by position: built lists meshes in node order, the same order cacheModel
    // stored them in, and min covers differing counts.
    for (size_t i = 0; i < std::min(built.size(), states.size()); ++i)
        if (states[i]) built[i]->setGLProgramState(states[i]->clone());
    return true;
}

void Sprite3D::cacheModel(const std::string& path, const std::vector<Mesh*>& built, std::unique_ptr<NodeDatas> nodes,
                          std::unique_ptr<MaterialDatas> materials) const {
    auto data = std::make_unique<Sprite3DData>();
    for (MeshVertexData* vertexData : vertexDatas_) data->addMeshVertexData(vertexData);
    // Stores the program states in built order, which loadFromCache relies on.
    for (Mesh* mesh : built) data->addGLProgramState(mesh->getGLProgramState());
    data->nodedatas = std::move(nodes);
    data->materialdatas = std::move(materials);
    // The cache takes ownership of the records.
    Sprite3DCache::getInstance()->addSprite3DData(path, std::move(data));
}

void Sprite3D::buildModel(const NodeDatas& nodes, const MaterialDatas& materials, std::vector<Mesh*>* built) {
    for (const auto& node : nodes.nodes)
        if (node) addNode(this, *node, materials, built);
}

void Sprite3D::addNode(Sprite3D* parent, const NodeData& node, const MaterialDatas& materials,
                       std::vector<Mesh*>* built) {
    // A node that moves its models gets a sprite of its own.
    Sprite3D* target = node.transform.isIdentity() ? parent : addModelChild(parent, node);
    for (const auto& model : node.modelNodeDatas) {
        // The mesh is named after the node; a model whose sub-mesh is not found is logged and
        // skipped.
        Mesh* mesh = model ? createMesh(node.id, model->subMeshId) : nullptr;
        if (!mesh) continue;
        const MaterialData* material = materials.getMaterialData(model->materialId);
        const TextureData* diffuse = material ? material->getTextureData(TextureData::Usage::DIFFUSE) : nullptr;
        // Only the diffuse texture of the material is used.
        if (diffuse) mesh->setTexture(diffuse->filename);
        target->addMesh(mesh);
        // built gathers meshes across all child sprites in depth-first order.
        if (built) built->push_back(mesh);
    }
    for (const auto& child : node.children)
        if (child) addNode(target, *child, materials, built);
}

Mesh* Sprite3D::createMesh(const std::string& name, const std::string& subMeshId) const {
    // The first sub-mesh with a matching id wins, searching vertexDatas_ in order.
    for (MeshVertexData* data : vertexDatas_)
        for (size_t i = 0; i < data->getSubMeshCount(); ++i)
            if (data->getSubMesh(i)->id == subMeshId) return Mesh::create(name, data, i);
    log("Sprite3D: no sub-mesh \"%s\" for node \"%s\"", subMeshId.c_str(), name.c_str());
    return nullptr;
}

Sprite3D* Sprite3D::addModelChild(Sprite3D* parent, const NodeData& node) {
    Sprite3D* child = Sprite3D::create();
    child->setName(node.id);
    Vec3 scale, translation;
    Quaternion rotation;
    // The node matrix is split into scale, rotation and translation, which become the child's own.
    node.transform.decompose(&scale, &rotation, &translation);
    child->setPosition3D(translation);
    child->setRotationQuat(rotation);
    child->setScaleX(scale.x);
    child->setScaleY(scale.y);
    child->setScaleZ(scale.z);
    child->setForce2DQueue(force2D_);
    // The parent's child list holds one reference and modelChildren_ another, so removeModel can
    // detach and release the child.
    parent->addChild(child);
    child->retain();
    // Listed on this sprite even when the parent is a nested child sprite, so a single removeModel
    // here removes every level.
    modelChildren_.push_back(child);
    return child;
}

void Sprite3D::removeModel() {
    for (Mesh* mesh : meshes_) mesh->release();
    meshes_.clear();
    for (MeshVertexData* data : vertexDatas_) data->release();
    vertexDatas_.clear();
    for (Sprite3D* child : modelChildren_) {
        // Detached before release, so the parent's reference goes too.
        child->removeFromParent();
        child->release();
    }
    modelChildren_.clear();
    // The box is recomputed on the next getAABB.
    aabbDirty_ = true;
}

// ---- Meshes ----------------------------------------------------------------

void Sprite3D::addMesh(Mesh* mesh) {
    if (!mesh) return;
    mesh->retain();
    mesh->setForce2DQueue(force2D_);
    meshes_.push_back(mesh);
    aabbDirty_ = true;
}

Mesh* Sprite3D::getMeshByIndex(int index) const {
    // A negative or too large index gives null.
    return index >= 0 && index < getMeshCount() ? meshes_[static_cast<size_t>(index)] : nullptr;
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
    for (Mesh* mesh : meshes_)
        if (mesh->getName() == name) return mesh;
    return nullptr;
}

const AABB& Sprite3D::getAABB() const {
    // The cached box is rebuilt only after addMesh or removeModel marks it dirty.
    if (!aabbDirty_) return aabb_;
    aabb_.reset();
    for (const Mesh* mesh : meshes_) aabb_.merge(mesh->getAABB());
    aabbDirty_ = false;
    return aabb_;
}

AABB Sprite3D::getAABBRecursively() const {
    AABB box = getAABB();
    for (Node* child : getChildren()) {
        auto* sprite = dynamic_cast<Sprite3D*>(child);
        // Each child sprite's box, in its own space, is moved into this sprite's space by the
        // child's node-to-parent transform. Children that are not Sprite3D, such as attach nodes,
        // are skipped together with everything under them.
        if (sprite) box.merge(sprite->getAABBRecursively().getTransformed(sprite->getNodeToParentTransform()));
    }
    return box;
}

Rect Sprite3D::getBoundingBox() const {
    AABB box = getAABB();
    // An empty box gives a zero rectangle rather than being transformed.
    if (box.isEmpty()) return Rect::ZERO;
    box.transform(getNodeToParentTransform());
    // z is dropped; only the x-y extent remains.
    return Rect(box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
}

// ---- Appearance ------------------------------------------------------------

void Sprite3D::setMaterial(Material* material) {
    if (!material) return;
    // With three meshes, mesh 0 gets the material itself, and meshes 1 and 2 each get a clone of
    // their own.
    for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i]->setMaterial(i == 0 ? material : material->clone());
}

void Sprite3D::setMaterial(Material* material, int meshIndex) {
    // A negative index applies the material to every mesh.
    if (meshIndex < 0) {
        setMaterial(material);
        return;
    }
    // An out-of-range index or a null material is ignored.
    if (Mesh* mesh = getMeshByIndex(meshIndex); mesh && material) mesh->setMaterial(material);
}

Material* Sprite3D::getMaterial(int meshIndex) const {
    Mesh* mesh = getMeshByIndex(meshIndex);
    return mesh ? mesh->getMaterial() : nullptr;
}

void Sprite3D::setGLProgramState(GLProgramState* programState) {
    if (!programState) return;
    // Unlike setMaterial, every mesh is given the same state object.
    for (Mesh* mesh : meshes_) mesh->setGLProgramState(programState);
}

void Sprite3D::setTexture(Texture2D* texture) {
    for (Mesh* mesh : meshes_) mesh->setTexture(texture);
}

void Sprite3D::setTexture(const std::string& path) { setTexture(TextureCache::getInstance()->addImage(path)); }

void Sprite3D::setBlendFunc(const BlendFunc& blend) {
    // Stored for getBlendFunc and passed to each current mesh.
    blend_ = blend;
    for (Mesh* mesh : meshes_) mesh->setBlendFunc(blend);
}

void Sprite3D::setCullFaceEnabled(bool enabled) {
    for (Mesh* mesh : meshes_)
        if (Material* material = mesh->getMaterial()) material->getStateBlock().setCullFace(enabled);
}

void Sprite3D::setForce2DQueue(bool force2D) {
    force2D_ = force2D;
    for (Mesh* mesh : meshes_) mesh->setForce2DQueue(force2D);
    // Child sprites pass the setting on to their own meshes and children.
    for (Sprite3D* child : modelChildren_) child->setForce2DQueue(force2D);
}

// ---- Drawing ---------------------------------------------------------------

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Culling happens only while a camera is visiting; without one the meshes always draw.
    if (Camera* camera = Camera::getVisitingCamera()) {
        AABB box = getAABB().getTransformed(transform);
        if (!camera->isVisibleInFrustum(&box)) return;
    }
    const Color3B& color = getDisplayedColor();
    // Each channel is mapped from 0–255 to 0–1, e.g. opacity 128 becomes about 0.502.
    Vec4 displayed(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, getDisplayedOpacity() / 255.0f);
    // Every mesh draws at the sprite's global z.
    for (Mesh* mesh : meshes_) mesh->draw(renderer, getGlobalZOrder(), transform, flags, lightMask_, displayed, false);
}

// ---- Skeleton --------------------------------------------------------------

void Sprite3D::setSkeleton(Skeleton3D* skeleton) {
    // Setting the same skeleton again changes nothing and keeps the attach nodes.
    if (skeleton == skeleton_) return;
    // Attach nodes follow bones of the old skeleton, so they are removed before switching.
    removeAllAttachNode();
    setRetained(skeleton_, skeleton);
}

Node* Sprite3D::getAttachNode(const std::string& boneName) {
    // One node per bone name, reused on later calls.
    auto found = attachments_.find(boneName);
    if (found != attachments_.end()) return found->second;
    Bone3D* bone = skeleton_ ? skeleton_->getBoneByName(boneName) : nullptr;
    // Without a skeleton or a matching bone, nothing is created or stored.
    if (!bone) return nullptr;
    AttachNode* node = AttachNode::create(bone);
    addChild(node);
    // The map's own reference, alongside the child list's.
    node->retain();
    attachments_[boneName] = node;
    return node;
}

void Sprite3D::removeAttachNode(const std::string& boneName) {
    auto found = attachments_.find(boneName);
    if (found == attachments_.end()) return;
    Node* node = found->second;
    attachments_.erase(found);
    // The node is removed from the children only while it is still this sprite's child.
    if (node->getParent() == this) removeChild(node);
    node->release();
}

void Sprite3D::removeAllAttachNode() {
    while (!attachments_.empty()) removeAttachNode(attachments_.begin()->first);
}

void Sprite3D::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // An invisible sprite skips its whole subtree, and its skeleton is not posed.
    if (!isVisible()) return;
    // Skins here and below read the poses while their meshes are queued.
    if (skeleton_) skeleton_->updateBoneMatrix();
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // Unless drawing in the 2D queue, the 3D flag is added here, and the children inherit it.
    if (!force2D_) flags |= FLAGS_RENDER_AS_3D;
    visitChildrenAndDraw(renderer, getModelViewTransform(), flags);
}

}  // namespace engine
