#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeStringList;
class QVModelAnimation;
class QVModelAssetObstacle;
class QVModelComponentSpawner;
class QVModelComponentWakeup;

// Generated half of the placed unit: what kind of object it is, how it moves, what it
// collides with and what destroys it; and its optional wake-up and spawner children.
// Choosing an object type through the setter fills in the matching settings; loading
// a unit does not.
class QVBaseModelObjectAssetUnit : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectAssetUnit(const std::string& name);
    // The cached children come back as copyChildren adds the copied children.
    QVBaseModelObjectAssetUnit(const QVBaseModelObjectAssetUnit& source);

    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;
    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;
    bool hasSpawner() const override { return spawner_ != nullptr; }
    // The spawner's "Spawn Rate" with a random share of its spread; 1 without a spawner.
    float getSpawnRate() const override;
    std::shared_ptr<QVModelSound> getIdleSound() const override;

    const std::string& getObjectType() const;
    const std::string& getMovementType() const;
    const std::string& getCollisionType() const;
    const std::string& getDestroyType() const;
    engine::Vec2 getLinearVelocity() const;
    engine::Vec2 getLinearVelocityVariable() const;
    float getAngularVelocity() const;
    float getAngularVelocityVariable() const;
    // Each notifies the owner when the stored value changes.
    void setObjectType(const std::string& type);
    void setMovementType(const std::string& type);
    void setCollisionType(const std::string& type);
    void setDestroyType(const std::string& type);
    void setLinearVelocity(const engine::Vec2& velocity);
    void setAngularVelocity(float velocity);

    // "Asset" when it is exactly an obstacle asset, and its settings; none without one.
    std::shared_ptr<QVModelAssetObstacle> getObstacleAsset() const;
    std::shared_ptr<QVModelAnimation> getIdleAnimation() const;
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const;
    std::shared_ptr<QVModelSound> getDeathSound() const;
    std::shared_ptr<QVModelSound> getWakeUpSound() const;

    // The wake-up child's rules; "kNoWakeup", "kNoSleep" and 0 without one.
    const std::string& getWakeupRule() const;
    float getWakeupDistance() const;
    const std::string& getSleepRule() const;
    float getSleepDistance() const;

    // The spawner child's settings; the setters do nothing without one.
    const std::string& getSpawnAction() const;
    void setSpawnAction(const std::string& action);
    void setSpawnRate(float rate);
    // Adds a registered spawner named "Spawner" when there is none, or removes it.
    void setSpawnerEnabled(bool enabled);

    const std::shared_ptr<QVModelComponentWakeup>& wakeupChild() const { return wakeup_; }
    const std::shared_ptr<QVModelComponentSpawner>& spawnerChild() const { return spawner_; }

    QVAttributeStringList* objectTypeAttribute() const { return objectType_; }
    QVAttributeStringList* movementTypeAttribute() const { return movementType_; }
    QVAttributePoint* linearVelocityAttribute() const { return linearVelocity_; }
    QVAttributeFloat* angularVelocityAttribute() const { return angularVelocity_; }
    QVAttributeStringList* collisionTypeAttribute() const { return collisionType_; }
    QVAttributeStringList* destroyTypeAttribute() const { return destroyType_; }

private:
    static const QVAttributeRow kAttributes[];

    void applyObjectTypeDefaults();

    QVAttributeStringList* objectType_ = nullptr;
    QVAttributeStringList* movementType_ = nullptr;
    QVAttributePoint* linearVelocity_ = nullptr;
    QVAttributeFloat* angularVelocity_ = nullptr;
    QVAttributeStringList* collisionType_ = nullptr;
    QVAttributeStringList* destroyType_ = nullptr;
    // Released spawner first, then wake-up.
    std::shared_ptr<QVModelComponentWakeup> wakeup_;
    std::shared_ptr<QVModelComponentSpawner> spawner_;
};
