#pragma once

#include <memory>
#include <string>

#include "components/QVComponent.h"
#include "engine/math/AABB.h"
#include "engine/math/Color4F.h"
#include "engine/math/OBB.h"
#include "engine/math/Vec2.h"
#include "model/QVModelConsumer.h"
#include "world3d/render/QVGenericFeatures.h"

class QVModelEntity;
class QVModelMesh;
class QVModelSpriteContainer;
class QVSprite3D;

namespace engine {
class GLProgramState;
struct Mat4;
class Sprite3D;
}  // namespace engine

// Shows a mesh model on its asset entity, 50 node units to a model unit, drawn
// with the generic material program of its feature set. Follows the changes of
// its own and its entity's model while it runs.
class QVComponentAnimation3D : public QVComponent, public QVModelConsumer {
public:
    QVComponentAnimation3D();
    ~QVComponentAnimation3D() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void update(float dt) override;
    void setEnabled(bool enabled) override;
    float setGlobalDepth(float depth) override;
    float depth() const override;
    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override;

    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    // The mesh node; none while there is no mesh.
    engine::Sprite3D* sprite() const;
    const engine::Color4F& color() const { return color_; }
    // 0 to 255 per channel.
    void setColor(const engine::Color4F& color);
    void setBlending(const std::string& blending);
    const std::string& blending() const { return blending_; }
    // A node that draws with a blend function other than the opaque one.
    bool isBlended() const;
    bool castShadow() const { return castShadow_; }
    void setCastShadow(bool cast) { castShadow_ = cast; }
    bool receiveShadow() const { return receiveShadows_; }
    // Rebuilds the material for the flag; without keep the stored flag goes back afterwards.
    bool setReceiveShadows(bool receive, bool keep);
    // By the name of a loaded sprite container; false when none has it.
    bool setTexture(const std::string& name);
    void setTexture(const std::shared_ptr<QVModelSpriteContainer>& texture);
    void setTextureScale(engine::Vec2 scale);
    engine::Vec2 textureScale() const { return textureScale_; }
    void setTextureOffset(engine::Vec2 offset);
    engine::Vec2 textureOffset() const { return textureOffset_; }
    void setMesh(const std::shared_ptr<QVModelMesh>& mesh);
    const std::shared_ptr<QVModelMesh>& mesh() const { return mesh_; }
    // By the name of a loaded mesh model; no match changes nothing.
    void setMesh(const std::string& name);
    const QVGenericFeatures& features() const { return features_; }
    engine::GLProgramState* programState() const { return programState_; }

    // The node's merged box in node units; boxes in model units by the node-to-parent and node-to-world transforms.
    engine::AABB localAABB() const;
    virtual engine::AABB transformedAABB() const;
    virtual engine::AABB worldAABB() const;
    engine::OBB transformedOBB() const;
    engine::OBB worldOBB() const;

protected:
    QVSprite3D* sprite_ = nullptr;
    bool castShadow_ = true;

private:
    QVGenericFeatures computeFeatures() const;
    bool translucent() const;
    bool refreshMaterial();
    void rebuildSprite();
    void applyBlending();
    void applyDiffuseColor();
    void applyTexture();
    // Meshes on the world camera take the filtering of the UI screen in front.
    void applyTextureFiltering();
    void removeSprite();

    std::shared_ptr<QVModelEntity> entityModel_;
    engine::Color4F color_{0.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<QVModelSpriteContainer> textureModel_;
    engine::Vec2 textureScale_;
    engine::Vec2 textureOffset_;
    std::shared_ptr<QVModelMesh> mesh_;
    std::string blending_;
    float specularIntensity_ = 0.0f;
    float specularHardness_ = 0.0f;
    bool receiveShadows_ = true;
    engine::GLProgramState* programState_ = nullptr;
    QVGenericFeatures features_{.scene = true};
};
