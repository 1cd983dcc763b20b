#pragma once

#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>
#include <LinearMath/btMotionState.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "components/QVBrainEventBus.h"
#include "components/QVComponent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"
#include "world3d/physics/QVPhysicsOwner.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btRigidBody;
class QVBaseModelMesh;
class QVModelAsset;
class QVModelBrainEvent;
class QVModelComponentBrainEvent;

// The rigid body of a 3D asset entity: a static, kinematic or dynamic Bullet
// body built from the component's shape, kept in step with the entity's node
// (the node leads a kinematic body, a dynamic body leads its node). It also
// keeps the entity's contacts with other bodies ("Collide"), its collision
// group and mask, and its current brain event with the outputs that announce it.
class QVComponentPhysics3D : public QVComponent, public btMotionState {
public:
    // No affected asset: the body meets nothing but sensors.
    static constexpr std::int32_t kNoAffectedAsset = std::numeric_limits<std::int32_t>::min();

    QVComponentPhysics3D();
    ~QVComponentPhysics3D() override;

    void update(float dt) override;
    void onInit() override;
    void onStart() override;
    void setEnabled(bool enabled) override;
    void attachToCompound(QVCompound* compound) override;

    // The motion state: positions × 0.02 towards Bullet and × 50 back.
    void getWorldTransform(btTransform& transform) const override;
    void setWorldTransform(const btTransform& transform) override;

    btRigidBody* getRigidBody() const { return rigidBody_; }
    btCollisionShape* shape() const { return shape_; }
    bool isInWorld() const { return inWorld_; }

    // Body type and shape.
    const std::string& objectType() const { return objectType_; }
    void setType(const std::string& type);
    bool isPhysicsOn() const { return physicsOn_; }
    void setPhysics(bool on);
    void rebuildShape();
    float mass() const { return mass_; }
    void setMass(float mass);
    void setMesh(const std::string& name);
    void syncBodyTransform();
    // Wakes the body, so that a changed joint motor acts at once.
    void activateBody();

    const std::string& shapeType() const { return shapeType_; }
    void setShapeType(const std::string& type) { shapeType_ = type; }
    const engine::Vec3& shapePosition() const { return shapePosition_; }
    void setShapePosition(const engine::Vec3& position) { shapePosition_ = position; }
    const engine::Quaternion& shapeRotation() const { return shapeRotation_; }
    void setShapeRotation(const engine::Quaternion& rotation) { shapeRotation_ = rotation; }
    const engine::Vec3& shapeScale() const { return shapeScale_; }
    void setShapeScale(const engine::Vec3& scale) { shapeScale_ = scale; }
    const std::shared_ptr<QVBaseModelMesh>& collisionMesh() const { return collisionMesh_; }
    void setCollisionMesh(std::shared_ptr<QVBaseModelMesh> mesh) { collisionMesh_ = std::move(mesh); }

    // Motion; zeros without a body.
    engine::Vec3 linearVelocity() const;
    void setLinearVelocity(const engine::Vec3& velocity);
    engine::Vec3 angularVelocity() const;
    void setAngularVelocity(const engine::Vec3& velocity);
    void clearVelocities();
    engine::Vec3 linearFactor() const;
    void setLinearFactor(const engine::Vec3& factor);
    engine::Vec3 angularFactor() const;
    void setAngularFactor(const engine::Vec3& factor);
    engine::Vec3 gravity() const;
    void setGravity(const engine::Vec3& gravity);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    float friction() const;
    void setFriction(float friction);
    float restitution() const;
    void setRestitution(float restitution);

    // Collision group (the entity's kind) and what the body meets.
    std::int32_t collisionGroup() const { return collisionGroup_; }
    std::string collisionGroupName() const;
    void setCollisionGroup(const std::string& name);
    // 0 all, -1 to -5 a kind, a positive asset id, kNoAffectedAsset none.
    std::int32_t collisionFilter() const { return affectedAsset_; }
    void setCollisionFilter(std::int32_t filter) { affectedAsset_ = filter; }
    std::string affectedAssetName() const;
    std::shared_ptr<QVModelAsset> affectedAssetModel() const;
    void setAffectedAsset(const std::string& name);
    void setAffectedAssetModel(const std::shared_ptr<QVModelAsset>& asset);
    std::string affectedAssetText() const;
    // The group and the mask the body is added to the world with.
    int bodyGroup() const;
    int bodyMask() const;
    bool frictionCutoff() const;
    void setFrictionCutoff(bool cutoff);
    void setCreated(bool created);

    // A contact manifold of the last step with another object of the world.
    virtual void onContact(const QVPhysicsOwner& other, btPersistentManifold* manifold);
    void onContactEntityRemoved(QVEntityAssetCc* entity);
    bool isTouching(const QVEntityAssetCc* entity) const;
    std::size_t contactCount() const { return contacts_.size(); }
    // The contact points of the last step, by the other entity.
    const std::unordered_map<QVEntityAssetCc*, std::vector<btManifoldPoint>>& contacts() const { return contacts_; }

    // True when its model has brain-event children.
    bool hasBrainEvents() const;
    // The first brain-event child of its model linked to the event; none when absent.
    std::shared_ptr<QVModelComponentBrainEvent> findBrainEventChild(const QVModelBrainEvent* event) const;

    // The acceptance rule, then the application; each answers whether the event was applied.
    bool setBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child);
    bool setBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child, float value);
    bool setBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child, const std::string& value);

    // Makes the child the current brain event, without the acceptance rule, and
    // announces it on every event port: the applied one gets true (or the value),
    // the others false.
    virtual void applyBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child);
    virtual void applyBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child, float value);
    virtual void applyBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                       const std::string& value);
    void gotoBrainEvent(const QVModelBrainEvent* event);
    // The brain event of the model's event port of that name, through the acceptance rule.
    bool setEvent(const std::string& portName);

    const std::shared_ptr<QVModelComponentBrainEvent>& currentBrainEvent() const { return currentBrainEvent_; }
    // Scripts register their say on an event by the event child's name; a callback
    // replaced or removed is called with true first.
    void addBrainEventCallback(const std::string& name, QVBrainEventBus::Callback callback);
    void removeBrainEventCallback(const std::string& name);
    void setBrainEventCallback(const std::string& name, QVBrainEventBus::Callback callback);

protected:
    std::shared_ptr<QVModelComponentBrainEvent> currentBrainEvent_;
    btRigidBody* rigidBody_ = nullptr;

private:
    enum class Announce { Flag, Number, Text };

    btDiscreteDynamicsWorld* world() const;
    bool accepts(const QVModelComponentBrainEvent& child) const;
    void announce(const std::shared_ptr<QVModelComponentBrainEvent>& applied, Announce kind, float number,
                  const std::string& text);
    btCollisionShape* buildShape() const;
    void createBody();
    void addBodyToWorld();
    void removeBodyFromWorld();
    void readdBody();
    void moveUnderScene();
    int collisionFlagsOfType() const;
    void emitCollide(bool touching);

    btCollisionShape* shape_ = nullptr;
    QVPhysicsOwner bodyOwner_;
    QVEntityAssetCc* entity_ = nullptr;
    bool initialised_ = false;
    bool physicsOn_ = false;
    bool inWorld_ = false;
    std::string objectType_ = "kUnknown";
    std::string savedObjectType_ = "kUnknown";
    std::int32_t affectedAsset_ = kNoAffectedAsset;
    std::string shapeType_;
    engine::Vec3 shapePosition_;
    engine::Quaternion shapeRotation_;
    engine::Vec3 shapeScale_{1.0f, 1.0f, 1.0f};
    std::shared_ptr<QVBaseModelMesh> collisionMesh_;
    float mass_ = 0.0f;
    std::int32_t collisionGroup_ = 0;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.0f;
    std::unordered_map<QVEntityAssetCc*, std::vector<btManifoldPoint>> contacts_;
    std::unordered_set<QVEntityAssetCc*> touchedEntities_;
    bool applyingBrainEvent_ = false;
    bool brainEventInterrupted_ = false;
    std::unordered_map<std::string, QVBrainEventBus::Callback> brainEventCallbacks_;
};
