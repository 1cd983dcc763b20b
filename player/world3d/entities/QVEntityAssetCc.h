#pragma once

#include <memory>
#include <vector>

#include "engine/math/AABB.h"
#include "engine/math/OBB.h"
#include "engine/math/Vec2.h"
#include "world3d/QVCompound.h"
#include "world3d/entities/QVEntityCc.h"

class QVBaseModelObject;
class QVModelEntityAsset;
class btDiscreteDynamicsWorld;

namespace engine {
struct Ray;
}

// One game asset placed in a 3D world: an entity and the compound of its
// asset's and its entity model's components. Its 2D form stands for an
// entity-proxy object of a 2D screen and follows that object's animation.
class QVEntityAssetCc : public QVEntityCc, public QVCompound {
public:
    // A new autoreleased entity of the entity-asset model, built for the world (none for a 2D screen).
    static QVEntityAssetCc* create(const std::shared_ptr<QVModelEntityAsset>& model, QVScreenScene3D* scene);
    // The 2D form: the object's first entity-asset child, placed by the object's 2D transform.
    static QVEntityAssetCc* createForObject(const std::shared_ptr<QVBaseModelObject>& object, QVScreenScene3D* scene);

    ~QVEntityAssetCc() override;

    void update(float dt) override;
    // In the shadow pass, meshes that cast no shadow (or draw blended) are hidden.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void initComponents() override;
    QVComponent* createComponent(const std::string& kind, const std::string& name) override;
    void removeComponent(QVComponent* component) override;
    // Spaces the components' depths 0.0001 apart, only without a world or in a flat (Essential + 2D) world.
    void setGlobalZOrder(float z) override;

    void setPhysicsWorld(btDiscreteDynamicsWorld* world) { physicsWorld_ = world; }
    btDiscreteDynamicsWorld* getPhysicsWorld() const { return physicsWorld_; }
    const std::vector<QVComponent*>& meshComponents() const { return meshComponents_; }

    void setShadowsEnabled(bool enabled);
    // Registers the entity with its world now instead of at the next step.
    void forceInit();
    void setObjectState(int state);
    const std::shared_ptr<QVBaseModelObject>& objectModel() const { return objectModel_; }

    // Boxes in model units.
    engine::AABB localAABB() const;
    engine::AABB transformedAABB() const;
    engine::OBB transformedOBB() const;
    engine::AABB worldAABB() const;
    engine::OBB worldOBB() const;
    // The nearest hit of the ray with a component's world box; the distance stays the largest float on a miss.
    bool rayHit(const engine::Ray& ray, float& distance) const;

private:
    QVEntityAssetCc(const std::shared_ptr<QVModelEntityAsset>& model, QVScreenScene3D* scene);

    void registerBrainEvents(bool listen);
    bool drawsShadowPass() const;
    std::vector<engine::Node*> hideNonCasters() const;
    void placeByObject(const std::shared_ptr<QVBaseModelObject>& object);
    void stepObject(float dt);
    // The transform of a node as the boxes use it: position / 50, rotation, scale.
    static engine::Mat4 modelUnitTransform(const engine::Node& node);
    engine::Mat4 worldModelUnitTransform() const;

    struct ObjectOffsets {
        engine::Vec2 position;
        float rotation = 0.0f;
        engine::Vec2 scale;
    };
    // What the node holds beyond the object's own animation at its clock and state.
    ObjectOffsets offsetsFromObject() const;

    btDiscreteDynamicsWorld* physicsWorld_ = nullptr;
    std::vector<QVComponent*> meshComponents_;
    std::shared_ptr<QVBaseModelObject> objectModel_;
    int objectState_ = 0;
    float objectTime_ = 0.0f;
    engine::Vec2 lastPosition_;
    float lastRotation_ = 0.0f;
    engine::Vec2 lastScale_;
};
