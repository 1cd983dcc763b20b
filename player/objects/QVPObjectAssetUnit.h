#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/QVPObjectAsset.h"

class QVModelObjectAssetUnit;

// A placed unit made from an obstacle asset: platforms, decorations, physics
// props, enemies, bullets and wheels. It plays its idle and death animations,
// sets up its body when it wakes, decides one-way contacts from its collision
// polygon, applies the position changes logic areas hand it, and as a spawner
// makes copies of itself on a timer or an input action.
class QVPObjectAssetUnit : public QVPObjectAsset {
public:
    enum UnitType { kNoUnitType = 0, kPlatform = 1, kEnemy = 2, kDecoration = 3 };
    enum WakeMode { kNoWakeup = 0, kTimeBasedWakeup = 1, kCollisionBasedWakeup = 2 };
    enum SleepMode { kNoSleep = 0, kDistanceBasedSleep = 1 };
    // How a pending change meets the current value.
    enum class Operation { None, Add, Multiply, Replace };
    struct PendingChange {
        float value = 0.0f;
        Operation operation = Operation::None;
    };
    // Input actions a spawner answers to.
    static constexpr int kShootAction = 8;
    static constexpr int kJumpAction = 5;

    static QVPObjectAssetUnit* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetUnit() override;

    void update(float dt) override;
    void setVisible(bool visible) override;
    void setState(int state) override;
    engine::Rect worldRect() const override;
    void wakeUp() override;
    void setCharacterPart(bool spawner) override;
    void setTypeFlags(int flags) override;
    void setAlpha(float alpha) override;
    bool occludesLight() const override { return collisionKind() != 0; }
    void initPhysics(b2World* world, bool skipInert) override;
    void beginContact(QVPObject* other, b2Contact* contact, bool fromListener) override;
    void applyLogic(QVPObject* other, b2Contact* contact) override;
    void preSolve(QVPObject* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    void spawn() override;
    float wakeDistance() const override;
    float sleepDistance() const override;
    void updateRect() override;
    bool isLogicApplied() const override { return solid_; }

    // Whether a contact from the direction (in this body's frame, pointing from
    // this unit to the other) is solid rather than let through.
    bool blocksContact(QVPObject* other, const engine::Vec2& direction) const;
    void setPendingChangeX(float value, const std::string& operation);
    void setPendingChangeY(float value, const std::string& operation);
    void setPendingChangeRotation(float value, const std::string& operation);
    void onDeathAnimationEnd();

    static Operation operationFromText(const std::string& text);
    // current + value, current × value, value, or current unchanged without an operation.
    static float applyOperation(Operation operation, float current, float value);

    int unitType() const { return unitType_; }
    bool isWakePending() const { return wakePending_; }
    bool isSolid() const { return solid_; }
    const std::vector<std::uint32_t>& passThroughList() const { return passThrough_; }
    const PendingChange& pendingChangeX() const { return pendingX_; }
    const PendingChange& pendingChangeY() const { return pendingY_; }
    const PendingChange& pendingChangeRotation() const { return pendingRotation_; }
    QVPAnimationObject* idleNode() const { return idleNode_; }
    QVPAnimationObject* deathNode() const { return deathNode_; }
    engine::Rect localRect() const { return localRect_; }

protected:
    explicit QVPObjectAssetUnit(const std::shared_ptr<QVModelObject>& model);
    void setUnitType(int type) { unitType_ = type; }

private:
    std::shared_ptr<QVModelObjectAssetUnit> unitModel() const;
    void readModelFields(const QVModelObjectAssetUnit& unit);
    void setUpBody();
    void applyPendingChanges();
    // The contact's normal in this body's frame, pointing from this unit to the other.
    engine::Vec2 localNormal(b2Contact* contact) const;
    void showNodes(bool idle, bool death);
    float zDepth() const;

    QVPAnimationObject* idleNode_ = nullptr;
    QVPAnimationObject* deathNode_ = nullptr;
    engine::Rect localRect_ = engine::Rect::ZERO;
    bool wakePending_ = false;
    bool solid_ = true;
    std::vector<std::uint32_t> passThrough_;
    PendingChange pendingX_;
    PendingChange pendingY_;
    PendingChange pendingRotation_;
    QVSound* wakeUpSound_ = nullptr;
    int unitType_ = kNoUnitType;
    bool physicsMovement_ = false;
    engine::Vec2 velocityVariable_;
    float angularVelocity_ = 0.0f;
    float angularVariable_ = 0.0f;
};
