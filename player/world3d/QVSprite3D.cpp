/*
 * Extends engine::Sprite3D with mesh loading, per-draw lighting, face-culling control and
 * skinning. Meshes load either from the pack_mesh format, through readPackMesh and the Sprite3D
 * cache, or from a file. Each draw collects the lights from selectLightsForSprite, sorts them by
 * kind, fills parallel per-light arrays and pushes them as uniforms into every pass of its own
 * meshes and of its direct Sprite3D children. visit can bracket drawing with two custom commands
 * that turn GL face culling off and restore it. forceTo2DQueue sets forced2D, after which the
 * material, texture, program and blend setters also switch depth test and write off.
 */
#include "world3d/QVSprite3D.h"

#include <GL/glew.h>

#include <algorithm>
#include <limits>

#include "engine/3d/Bundle3D.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/MeshSkin.h"
#include "engine/3d/ModelData.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/3d/MaterialData.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/Sprite3DCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Material.h"
#include "engine/renderer/Pass.h"
#include "engine/renderer/RenderState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Technique.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Camera.h"
#include "model/resources/media/QVBaseModelMesh.h"
#include "model/resources/media/QVBaseModelSkeleton.h"
#include "world3d/QVPackMeshReader.h"
#include "world3d/entities/QVEntityLightCc.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

// Compared with the mesh model's extension to pick the pack reader over the engine's own file
// loading.
constexpr const char* kPackMeshExtension = "pack_mesh";

// Directional lights sort as 0 and point lights as 1; any other kind sorts as 2.
int kindOrder(int kind) {
    switch (kind) {
        case QVEntityLightCc::kDirectional: return 0;
        case QVEntityLightCc::kPoint: return 1;
        default: return 2;
    }
}

// Returns the first model data of the first node, or null if any level is empty. The result is
// kept as firstModelData for skinning.
const engine::ModelData* firstModelDataOf(const engine::NodeDatas* nodes) {
    if (!nodes || nodes->nodes.empty() || !nodes->nodes.front()) return nullptr;
    const auto& models = nodes->nodes.front()->modelNodeDatas;
    return models.empty() ? nullptr : models.front().get();
}

// Turns off both depth test and depth write on the mesh's material state. Does nothing without a
// mesh or material.
void setDepthOff(engine::Mesh* mesh) {
    if (!mesh || !mesh->getMaterial()) return;
    mesh->getMaterial()->getStateBlock().setDepthTest(false);
    mesh->getMaterial()->getStateBlock().setDepthWrite(false);
}

// How far in front of the visiting camera a point lies.
float viewDepth(const engine::Mat4& view, const engine::Mat4& world) {
    // Negated because in the usual view space the camera looks down -z: a point 5 units ahead has
    // view z -5 and depth 5.
    return -view.transformPoint(world.getTranslation()).z;
}

// Walks the whole subtree, keeping the world transform of the node farthest from the camera. Only
// a strictly greater depth replaces the current one, so on ties the earlier node stays.
void findDeepest(const engine::Node* node, const engine::Mat4& view, float& depth, engine::Mat4& transform) {
    for (const engine::Node* child : node->getChildren()) {
        const engine::Mat4 world = child->getNodeToWorldTransform();
        if (const float d = viewDepth(view, world); d > depth) {
            depth = d;
            transform = world;
        }
        findDeepest(child, view, depth, transform);
    }
}

}  // namespace

QVSprite3D* QVSprite3D::create() {
    auto* sprite = new QVSprite3D();
    // Deleted directly on failure, since it has not been autoreleased yet.
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

QVSprite3D* QVSprite3D::createFromMeshModel(const std::shared_ptr<QVBaseModelMesh>& model) {
    if (!model) return nullptr;
    auto* sprite = new QVSprite3D();
    // pack_mesh models go through loadPackMesh; every other extension is loaded by initWithFile
    // from meshPath.
    const bool loaded = sprite->init() && (model->getExtension() == kPackMeshExtension
                                               ? sprite->loadPackMesh(*model)
                                               : sprite->initWithFile(model->meshPath()));
    if (!loaded) {
        delete sprite;
        return nullptr;
    }
    sprite->setContentSize(sprite->getBoundingBox().size);
    sprite->setName(model->name());
    sprite->autorelease();
    return sprite;
}

bool QVSprite3D::loadPackMesh(const QVBaseModelMesh& model) {
    // Called before any check that can fail.
    removeModel();
    const std::string key = model.meshPath();
    // The mesh path is the cache key, so an empty one fails at once.
    if (key.empty()) return false;
    if (engine::Sprite3DData* cached = engine::Sprite3DCache::getInstance()->getSpriteData(key)) {
        if (!loadFromCache(key)) return false;
        // On a cache hit, firstModelData points into the cached entry's node data.
        firstModelData = firstModelDataOf(cached->nodedatas.get());
        return true;
    }
    QVPackMeshRecords records;
    if (!readPackMesh(model, records)) return false;
    // The raw pointer is taken before records.nodes is moved into the cache call.
    const engine::NodeDatas* nodes = records.nodes.get();
    if (!initFromAndCache(key, *records.meshes, std::move(records.nodes), std::move(records.materials))) return false;
    firstModelData = firstModelDataOf(nodes);
    setContentSize(getBoundingBox().size);
    return true;
}

std::vector<engine::Vec3> QVSprite3D::getMeshTriangleVertices(const std::shared_ptr<QVBaseModelMesh>& model) {
    if (!model) return {};
    // Non-pack formats defer to Bundle3D.
    if (model->getExtension() != kPackMeshExtension) return engine::Bundle3D::getTrianglesList(model->meshPath());
    QVPackMeshRecords records;
    if (!readPackMesh(*model, records)) return {};
    std::vector<engine::Vec3> corners;
    // Yields one position per index, in index order, so shared vertices repeat.
    for (const auto& mesh : records.meshes->meshDatas) {
        const size_t stride = static_cast<size_t>(mesh->vertexSizeInFloat);
        const int position = mesh->getAttribOffset(engine::GLProgram::VERTEX_ATTRIB_POSITION);
        for (const auto& indices : mesh->subMeshIndices)
            for (uint16_t k : indices) {
                // For example, stride 8 with position offset 0 reads floats 8k to 8k+2 for index
                // k.
                const float* v = mesh->vertex.data() + k * stride + position;
                corners.emplace_back(v[0], v[1], v[2]);
            }
    }
    return corners;
}

// --- Lights ---

void QVSprite3D::addLight(const QVEntityLightCc& light) {
    // The seven arrays are filled together, so index i in each of them describes the same light.
    // The kind is stored as a float.
    lightTypes.push_back(static_cast<float>(light.kind));
    lightPositions.push_back(light.getNodeToWorldTransform().getTranslation());
    lightColors.push_back(light.color);
    lightIntensities.push_back(light.intensity);
    lightDirections.push_back(light.worldDirection);
    lightCutOffAngles.push_back(light.cutOffAngle);
    // Stored inverted; for example, range 2 gives 1 / (2 × 50) = 0.01.
    lightInvertedRanges.push_back(1.0f / (light.range * 50.0f));
}

QVLightCounts QVSprite3D::lightCounts() const {
    QVLightCounts counts;
    for (float type : lightTypes) {
        const int kind = static_cast<int>(type);
        // Any kind that is neither directional nor spot is counted as a point light.
        if (kind == QVEntityLightCc::kDirectional) ++counts.directional;
        else if (kind == QVEntityLightCc::kSpot) ++counts.spot;
        else ++counts.point;
    }
    return counts;
}

void QVSprite3D::applyLightUniforms(engine::Sprite3D* target) const {
    const size_t n = lightTypes.size();
    // Built once a draw: every pass of every mesh looks its variant up by it.
    const std::string lightsHeader = lightCounts().header();
    // Every pass of every mesh gets the variant for the current counts and the seven arrays, all
    // sized n. With no lights, only the variant and a zero count are set.
    for (engine::Mesh* mesh : target->getMeshes()) {
        engine::Material* material = mesh->getMaterial();
        if (!material || !material->getTechnique()) continue;
        for (engine::Pass* pass : material->getTechnique()->getPasses()) {
            engine::GLProgramState* state = pass->getGLProgramState();
            if (!state) continue;
            useLightVariant(*state, lightsHeader);
            state->setUniformInt("lightCount", static_cast<int>(n));
            if (n == 0) continue;
            state->setUniformFloatv("lightType", n, lightTypes.data());
            state->setUniformVec3v("lightPosition", n, lightPositions.data());
            state->setUniformVec3v("lightColor", n, lightColors.data());
            state->setUniformFloatv("lightIntensity", n, lightIntensities.data());
            state->setUniformVec3v("lightDirection", n, lightDirections.data());
            state->setUniformFloatv("lightCutOffAngle", n, lightCutOffAngles.data());
            state->setUniformFloatv("lightInvertedRange", n, lightInvertedRanges.data());
        }
    }
}

void QVSprite3D::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // All seven arrays are emptied so this draw's lights start again at index 0.
    for (auto* list : {&lightTypes, &lightIntensities, &lightCutOffAngles, &lightInvertedRanges}) list->clear();
    for (auto* list : {&lightPositions, &lightColors, &lightDirections}) list->clear();
    // Grouped by kind, nearest first within a kind, as the lit programs' variants read them.
    std::vector<QVEntityLightCc*> lights = selectLightsForSprite(this);
    // stable_sort keeps selectLightsForSprite's order among lights of one kind. For example,
    // point, directional A, spot, directional B becomes A, B, point, spot.
    std::stable_sort(lights.begin(), lights.end(), [](const QVEntityLightCc* a, const QVEntityLightCc* b) {
        return kindOrder(a->kind) < kindOrder(b->kind);
    });
    for (QVEntityLightCc* light : lights) addLight(*light);
    applyLightUniforms(this);
    // Direct Sprite3D children get the same lights, chosen for this sprite.
    for (engine::Node* child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite3D*>(child)) applyLightUniforms(sprite);
    engine::Sprite3D::draw(renderer, transform, flags);
}

// --- Face culling ---

void QVSprite3D::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // keepFaceCulling overrides both: then nothing touches culling. Otherwise, forced-2D sprites
    // or those with cullFaceByCommands switch culling off through commands queued around the
    // subtree; the rest turn off their own cull face directly.
    const bool byCommands = !keepFaceCulling && (forced2D || cullFaceByCommands);
    if (byCommands) queueCullCommand(beforeDrawCommand, renderer, true);
    else if (!keepFaceCulling) setCullFaceEnabled(false);
    engine::Sprite3D::visit(renderer, parentTransform, parentFlags);
    if (byCommands) queueCullCommand(afterDrawCommand, renderer, false);
}

// The before command sorts with the deepest node of the subtree, so that it
// runs before every transparent command of the sprite.
void QVSprite3D::queueCullCommand(engine::CustomCommand& command, engine::Renderer* renderer, bool before) {
    // The before command carries the deepest node's transform. It gets the 3D flag unless forced
    // into 2D.
    if (before) command.init(0.0f, getDeepestTransform(), forced2D ? 0u : static_cast<uint32_t>(FLAGS_RENDER_AS_3D));
    else command.init(0.0f);
    command.setTransparent(true);
    command.set3D(!forced2D);
    // The callbacks capture this, so the sprite must outlive the queued commands.
    command.func = before ? std::function<void()>([this] { disableCullFace(); })
                          : std::function<void()>([this] { restoreCullFace(); });
    renderer->addCommand(&command);
}

engine::Mat4 QVSprite3D::getDeepestTransform() const {
    engine::Mat4 deepest = getNodeToWorldTransform();
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    // Without a visiting camera, this returns the sprite's own world transform.
    if (!camera) return deepest;
    const engine::Mat4 view = camera->getViewMatrix();
    float depth = viewDepth(view, deepest);
    findDeepest(this, view, depth, deepest);
    return deepest;
}

void QVSprite3D::disableCullFace() {
    // Acts only if culling is on, recording that for restoreCullFace. The engine's default state
    // block is updated alongside GL.
    if (!glIsEnabled(GL_CULL_FACE)) return;
    cullFaceWasEnabled = true;
    glDisable(GL_CULL_FACE);
    engine::RenderState::StateBlock::getDefault().setCullFace(false);
}

// Restores exactly what the before command found.
void QVSprite3D::restoreCullFace() {
    if (!cullFaceWasEnabled) return;
    glEnable(GL_CULL_FACE);
    engine::RenderState::StateBlock::getDefault().setCullFace(true);
    // Cleared so that a second restore does nothing.
    cullFaceWasEnabled = false;
}

// --- Forcing into the 2D queue and the recursive setters ---

template <class Function>
void QVSprite3D::forSelfAndChildren(Function&& function) {
    // Applies to self first, then to direct Sprite3D children only, not to deeper descendants.
    function(static_cast<engine::Sprite3D*>(this));
    for (engine::Node* child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite3D*>(child)) function(sprite);
}

void QVSprite3D::forceTo2DQueue() {
    forced2D = true;
    setForce2DQueue(true);
    // Only each sprite's first mesh is depth-switched here; the later setters go over all meshes
    // through switchOffDepthIfForced.
    forSelfAndChildren([](engine::Sprite3D* sprite) { setDepthOff(sprite->getMesh()); });
}

void QVSprite3D::switchOffDepthIfForced(engine::Sprite3D* sprite) const {
    // Does nothing until forceTo2DQueue has set forced2D.
    if (!forced2D) return;
    for (engine::Mesh* mesh : sprite->getMeshes()) setDepthOff(mesh);
}

// Gathers the sprite's own first mesh, then the first mesh of each direct Sprite3D child.
std::vector<engine::Mesh*> QVSprite3D::collectMeshes() const {
    std::vector<engine::Mesh*> meshes;
    if (engine::Mesh* mesh = getMesh()) meshes.push_back(mesh);
    for (engine::Node* child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite3D*>(child); sprite && sprite->getMesh())
            meshes.push_back(sprite->getMesh());
    return meshes;
}

engine::AABB QVSprite3D::getMergedAABB() const {
    engine::AABB box;
    // With no own mesh, the box starts as a default AABB before the children's recursive boxes are
    // merged in.
    if (const engine::Mesh* mesh = getMesh()) box = mesh->getAABB();
    for (engine::Node* child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite3D*>(child)) box.merge(sprite->getAABBRecursively());
    return box;
}

// Applies the state to self and to each direct Sprite3D child, switching depth off on each when
// forced.
void QVSprite3D::setGLProgramState(engine::GLProgramState* programState) {
    engine::Sprite3D::setGLProgramState(programState);
    switchOffDepthIfForced(this);
    for (engine::Node* child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite3D*>(child)) {
            sprite->setGLProgramState(programState);
            switchOffDepthIfForced(sprite);
        }
}

void QVSprite3D::setTextureRecursive(engine::Texture2D* texture) {
    forSelfAndChildren([this, texture](engine::Sprite3D* sprite) {
        sprite->setTexture(texture);
        switchOffDepthIfForced(sprite);
    });
}

void QVSprite3D::setMaterialFromProgramState(engine::GLProgramState* programState) {
    forSelfAndChildren([this, programState](engine::Sprite3D* sprite) {
        // Each sprite gets its own new material, made from the same program state.
        sprite->setMaterial(engine::Material::createWithGLStateProgram(programState));
        switchOffDepthIfForced(sprite);
    });
}

void QVSprite3D::setBlendFunc(const engine::BlendFunc& blend) {
    engine::Sprite3D::setBlendFunc(blend);
    switchOffDepthIfForced(this);
    for (engine::Node* child : getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite3D*>(child)) {
            sprite->setBlendFunc(blend);
            switchOffDepthIfForced(sprite);
        }
}

void QVSprite3D::setTextureSmoothing(bool smooth) {
    // Touches only this sprite's meshes, not its children's; smooth selects the anti-alias
    // parameters.
    for (engine::Mesh* mesh : getMeshes()) {
        engine::Texture2D* texture = mesh->getTexture();
        if (!texture) continue;
        if (smooth) texture->setAntiAliasTexParameters();
        else texture->setAliasTexParameters();
    }
}

void QVSprite3D::setSkeleton(const std::shared_ptr<QVBaseModelSkeleton>& model) {
    // The old skeleton is cleared first, so a null model leaves the sprite with none.
    engine::Sprite3D::setSkeleton(nullptr);
    if (!model) return;
    engine::Skeleton3D* skeleton = engine::Skeleton3D::create(model->nodes());
    engine::Sprite3D::setSkeleton(skeleton);
    // Every QVSprite3D in the subtree is skinned against this one skeleton, using its own
    // firstModelData bones.
    applySkinRecursive(this, skeleton);
}

void QVSprite3D::applySkinRecursive(engine::Node* node, engine::Skeleton3D* skeleton) {
    if (!node) return;
    auto* sprite = dynamic_cast<QVSprite3D*>(node);
    // Nodes that are not QVSprite3D, and sprites without bones, are skipped, but their children
    // are still visited.
    const engine::ModelData* bones = sprite ? sprite->firstModelData : nullptr;
    if (bones && !bones->bones.empty()) {
        for (engine::Mesh* mesh : sprite->getMeshes())
            mesh->setSkin(engine::MeshSkin::create(skeleton, bones->bones, bones->invBindPose));
    }
    for (engine::Node* child : node->getChildren()) applySkinRecursive(child, skeleton);
}
