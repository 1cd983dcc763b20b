#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/3d/Sprite3D.h"
#include "engine/math/AABB.h"
#include "engine/math/Vec3.h"
#include "engine/renderer/CustomCommand.h"
#include "world3d/render/QVGenericFeatures.h"

class QVBaseModelMesh;
class QVBaseModelSkeleton;
class QVEntityLightCc;

namespace engine {
class Mesh;
class Skeleton3D;
struct ModelData;
}  // namespace engine

// The node that shows a mesh of a 3D world: lit by up to seven scene lights,
// optionally two-sided or drawn in the 2D queue, loaded from "pack_mesh"
// files or through the engine's own loader.
class QVSprite3D : public engine::Sprite3D {
public:
    static QVSprite3D* create();
    // Null when the mesh cannot be loaded.
    static QVSprite3D* createFromMeshModel(const std::shared_ptr<QVBaseModelMesh>& model);
    // The corners of the mesh's triangles, three per triangle; empty when the file cannot be read.
    static std::vector<engine::Vec3> getMeshTriangleVertices(const std::shared_ptr<QVBaseModelMesh>& model);

    bool loadPackMesh(const QVBaseModelMesh& model);

    void addLight(const QVEntityLightCc& light);
    // This sprite's lights into every pass of every mesh of the target, whose
    // lit programs draw with their variant for these lights.
    void applyLightUniforms(engine::Sprite3D* target) const;
    size_t lightCount() const { return lightTypes.size(); }
    QVLightCounts lightCounts() const;

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    void forceTo2DQueue();
    bool isForced2D() const { return forced2D; }
    // The first mesh of the sprite and of each direct child 3D sprite.
    std::vector<engine::Mesh*> collectMeshes() const;
    engine::AABB getMergedAABB() const;

    // These act on the sprite and each direct child 3D sprite.
    void setGLProgramState(engine::GLProgramState* programState) override;
    void setTextureRecursive(engine::Texture2D* texture);
    void setMaterialFromProgramState(engine::GLProgramState* programState);
    void setBlendFunc(const engine::BlendFunc& blend) override;
    void setTextureSmoothing(bool smooth);

    // Replaces the skeleton by one built from the model's nodes and skins the
    // meshes of this sprite and of every sprite below with it. Without a model
    // the sprite has no skeleton and no skin changes.
    void setSkeleton(const std::shared_ptr<QVBaseModelSkeleton>& model);
    using engine::Sprite3D::setSkeleton;
    // Every mesh of each QVSprite3D from the node down whose first model data
    // names bones gets a new skin of those bones in the skeleton.
    static void applySkinRecursive(engine::Node* node, engine::Skeleton3D* skeleton);

    // The bones of the last loaded "pack_mesh" model; owned by the sprite-data cache.
    const engine::ModelData* getFirstModelData() const { return firstModelData; }

    // Set by the sprite's users: false draws without back-face culling, through
    // the materials or, with cullFaceByCommands, through commands around the draw.
    bool keepFaceCulling = true;
    bool cullFaceByCommands = false;

protected:
    QVSprite3D() = default;

private:

    // Each of the sprite and its direct child 3D sprites, in child order.
    template <class Function>
    void forSelfAndChildren(Function&& function);
    void switchOffDepthIfForced(engine::Sprite3D* sprite) const;
    engine::Mat4 getDeepestTransform() const;
    void disableCullFace();
    void restoreCullFace();
    void queueCullCommand(engine::CustomCommand& command, engine::Renderer* renderer, bool before);

    bool forced2D = false;
    bool cullFaceWasEnabled = false;
    std::vector<float> lightTypes;
    std::vector<engine::Vec3> lightPositions;
    std::vector<engine::Vec3> lightColors;
    std::vector<float> lightIntensities;
    std::vector<engine::Vec3> lightDirections;
    std::vector<float> lightCutOffAngles;
    std::vector<float> lightInvertedRanges;
    engine::CustomCommand beforeDrawCommand;
    engine::CustomCommand afterDrawCommand;
    const engine::ModelData* firstModelData = nullptr;
};
