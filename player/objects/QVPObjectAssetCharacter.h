#pragma once

#include <memory>
#include <unordered_set>

#include "objects/QVPObjectAsset.h"

class b2Body;
class b2MouseJoint;
class QVModelAnimation;
class QVModelAssetCharacter;
class QVModelObjectAssetCharacter;
class QVModelSound;
class QVPAnimationObject;
class QVPObjectAssetUnit;
class QVSound;

// The character the player steers in a 2D world: a dynamic Box2D body moved
// by the control bits (jump thrust, leans, steering) or, under direct
// movement, pulled by a mouse joint toward its control target. It lands by
// two ground rays, shows one animation node per state, is protected by the
// power-ups in its active set and dies through its death sequence.
class QVPObjectAssetCharacter : public QVPObjectAsset {
public:
    enum ControlBit : unsigned {
        kUpForceBit = 1,
        kMovingBit = 2,
        kLeanLeftBit = 4,
        kLeanRightBit = 8,
        kOnGroundBit = 16,
        kShootingBit = 32,
        kBouncePendingBit = 64,
    };
    // Unit type of decorations, which the ground rays touch but never land on.
    static constexpr int kDecorationUnitType = 3;
    static constexpr float kJointMaxForce = 10000.0f;
    static constexpr float kJointFrequency = 10.0f;
    static constexpr float kJointDampingRatio = 1.0f;
    static constexpr float kMaxLeanSpeed = 5.0f;

    static QVPObjectAssetCharacter* create(const std::shared_ptr<QVModelObjectAssetCharacter>& model);
    ~QVPObjectAssetCharacter() override;

    // --- Body ---
    void initPhysics(b2World* world, bool skipInert) override;
    void leavePhysicsWorld() override;
    engine::Rect physicsBounds() const override;
    void setPhysicsActive(bool active) override;
    void update(float dt) override;

    // --- Controls ---
    virtual void jump();
    virtual void stopJump() { controlBits_ &= ~kUpForceBit; }
    virtual void startLeanLeft() { controlBits_ |= kLeanLeftBit; }
    virtual void stopLeanLeft() { controlBits_ &= ~kLeanLeftBit; }
    virtual void startLeanRight() { controlBits_ |= kLeanRightBit; }
    virtual void stopLeanRight() { controlBits_ &= ~kLeanRightBit; }
    // How hard the character leans, 0 to 1.
    virtual void setLeanFactor(float factor) { leanFactor_ = factor; }
    float leanFactor() const { return leanFactor_; }
    virtual void setShooting(bool shooting);
    bool isShooting() const { return (controlBits_ & kShootingBit) != 0; }
    void setDirection(const engine::Vec2& direction) override;
    engine::Vec2 direction() const { return direction_; }
    // A joystick's deflection.
    virtual void applyControlInput(const engine::Vec2& input);
    engine::Vec2 controlInput() const { return controlInput_; }
    // The point, in points, the control joint pulls toward.
    virtual void setControlTarget(const engine::Vec2& target) { controlTarget_ = target; }
    engine::Vec2 controlTarget() const { return controlTarget_; }
    // Puts the body at the point keeping its angle, and every body jointed to it by the same offset.
    virtual void moveBodiesTo(const engine::Vec2& point);
    virtual engine::Vec2 controlPosition() const { return getPosition(); }
    // Under direct movement a control input; otherwise the body's new velocity.
    void push(float x, float y);
    void setOnGround(bool onGround);
    bool isDirectMovement() const;

    unsigned controlBits() const { return controlBits_; }
    int jumpCount() const { return jumpCount_; }
    float upForceTime() const { return upForceTime_; }
    bool isFallPending() const { return fallPending_; }
    b2MouseJoint* controlJoint() const { return controlJoint_; }

    // --- Contacts, protection, states ---
    void beginContact(QVPObject* other, b2Contact* contact, bool flag) override;
    void preSolve(QVPObject* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    void setState(int state) override;
    void setVisible(bool visible) override;
    bool occludesLight() const override;
    void addActivePowerup(QVPObject* powerup) { activePowerups_.insert(powerup); }
    void removeActivePowerup(QVPObject* powerup) { activePowerups_.erase(powerup); }
    bool hasActivePowerups() const override { return !activePowerups_.empty(); }
    virtual void clearActivePowerups() { activePowerups_.clear(); }
    void onJumpAnimationEnd();

    QVPAnimationObject* defaultNode() const { return defaultNode_; }
    QVPAnimationObject* shootingNode() const { return shootingNode_; }
    QVPAnimationObject* jumpNode() const { return jumpNode_; }
    QVPAnimationObject* deathNode() const { return deathNode_; }
    QVPAnimationObject* moveNode() const { return moveNode_; }
    QVSound* shootSound() const { return shootSound_; }
    // The spawner that fires the bullets, made with the body when there is a bullet look; none otherwise.
    QVPObjectAssetUnit* gun() const;

protected:
    explicit QVPObjectAssetCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model);

    void fixtureReplaced() override;

private:
    std::shared_ptr<QVModelAssetCharacter> characterAsset() const;
    QVPAnimationObject* makeAnimationNode(const std::shared_ptr<QVModelAnimation>& animation, bool visible);
    void playOnce(const std::shared_ptr<QVModelSound>& sound, int ownerKey) const;
    void flipImage();
    void initBody(b2World* world, bool skipInert);
    void buildGun(b2World* world);
    void resetJointStiffness();
    void destroyControlJoint();

    void followBody();
    void applyThrust(float dt);
    void testGround();
    void applyLean();
    void steerByJoint(float dt);
    void steerByVelocity();
    void fallThrough();
    void followGameplayChanges();

    QVPAnimationObject* chooseNode() const;
    void showOnly(QVPAnimationObject* chosen);
    void beginDying();
    void removeFromPlay();

    float leanFactor_ = 1.0f;
    QVPAnimationObject* defaultNode_ = nullptr;
    QVPAnimationObject* shootingNode_ = nullptr;
    QVPAnimationObject* jumpNode_ = nullptr;
    QVPAnimationObject* deathNode_ = nullptr;
    QVPAnimationObject* moveNode_ = nullptr;
    engine::Vec2 controlTarget_;
    b2MouseJoint* controlJoint_ = nullptr;
    b2Body* anchorBody_ = nullptr;
    engine::Vec2 direction_;
    engine::Vec2 controlInput_;
    engine::Vec2 velocityAccumulator_;
    unsigned controlBits_ = 0;
    float upForceTime_ = 0.0f;
    int jumpCount_ = 0;
    engine::Vec2 bounceForceSeen_;
    float tiltAngle_ = 0.0f;
    bool fallPending_ = false;
    std::unordered_set<QVPObject*> activePowerups_;
    QVSound* shootSound_ = nullptr;
};
