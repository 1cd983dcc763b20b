#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "components/QVComponent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"
#include "world3d/physics/QVPhysicsOwner.h"

class QVBaseModelMesh;
class QVModelAsset;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btPairCachingGhostObject;

// A trigger volume on an asset entity: a Bullet ghost that follows the entity
// and, while enabled, emits true on "Collide" when an entity starts touching
// it and false when the touching ends. Its "Affected Asset" filter chooses
// what it meets: a kind of asset, the path, or the bodies of one asset.
class QVComponentCollision : public QVComponent {
public:
    // No filter: the volume stays out of the world.
    static constexpr std::int32_t kNoFilter = std::numeric_limits<std::int32_t>::min();
    static constexpr int kCollisionGroup = 4;

    QVComponentCollision();
    ~QVComponentCollision() override;

    void update(float dt) override;
    void onInit() override;
    void setEnabled(bool enabled) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // A penetrating contact of the last collision step with the object of that record.
    void onContact(const QVPhysicsOwner& other);
    void onEntityRemoved(QVEntityCc* entity);
    // Forgets every toucher silently; only while disabled.
    void clearContacts();

    // Script operations.
    void rebuildShape();
    void setMesh(const std::string& name);
    void setAffectedAssetType(const std::string& kindName);
    void setAffectedAsset(const std::shared_ptr<QVModelAsset>& asset);
    std::string affectedAssetTypeName() const;
    std::shared_ptr<QVModelAsset> affectedAssetModel() const;

    std::int32_t affectedAssetFilter() const { return affectedAssetFilter_; }
    QVEntityCc* lastCollidedEntity() const { return lastCollidedEntity_; }
    const std::set<QVEntityCc*>& touchingEntities() const { return touchingEntities_; }
    // Shape settings take effect at the next rebuildShape.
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
    int collisionMask() const { return collisionMask_; }
    btPairCachingGhostObject* ghostObject() const { return ghostObject_; }

    // The filter in the model's text: "kNone" none, else a leading decimal integer (0 without one).
    static std::int32_t filterFromText(const std::string& text);
    // The mask a ghost of that filter is added with; 0 keeps it out of the world.
    static int maskForFilter(std::int32_t filter);
    // "kAll" 0, "kEnemy" -1, "kPlatform" -2, "kCoin" -3, "kCharacter" -4, "kPath" -5; another text none.
    static std::int32_t filterOfKindName(const std::string& kindName);
    // The kind name of a filter; "kNone" for an asset id or none.
    static std::string kindNameOfFilter(std::int32_t filter);
    // The aimed bit (8) plus 2 when the asset's body is static or kinematic, 1 when dynamic; 0 without a body.
    static int assetBodyMask(std::int32_t assetId);
    // The asset model a positive filter names; none otherwise.
    static std::shared_ptr<QVModelAsset> assetOfFilter(std::int32_t filter);

private:
    btDiscreteDynamicsWorld* world() const;
    btCollisionShape* buildShape() const;
    // Puts the ghost into the world when the filter gives a mask.
    bool enterWorld();
    void leaveWorld();
    void placeGhost();
    void emitCollide(bool touching);
    void changeFilter(std::int32_t filter);
    void endTouches();
    void forgetListeners();

    std::string shapeType_;
    engine::Vec3 shapePosition_;
    engine::Quaternion shapeRotation_;
    engine::Vec3 shapeScale_;
    std::shared_ptr<QVBaseModelMesh> collisionMesh_;
    std::set<QVEntityCc*> touchingEntities_;
    std::set<QVEntityCc*> renewedEntities_;
    QVEntityCc* lastCollidedEntity_ = nullptr;
    bool touchingSetChanged_ = false;
    std::int32_t affectedAssetFilter_ = kNoFilter;
    btPairCachingGhostObject* ghostObject_ = nullptr;
    QVPhysicsOwner physicsOwner_;
    int collisionMask_ = 0;
    QVEntityAssetCc* owner_ = nullptr;
};
