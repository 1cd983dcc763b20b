#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/math/Vec2.h"
#include "objects/QVPObject.h"

class b2Contact;
class b2World;
struct b2Filter;
struct b2Manifold;
class QVModelObject;
class QVModelObjectAsset;
class QVModelPolygon;
class QVPAnimationObject;
class QVPGameplaySettings;
class QVSound;

// The base of every 2D world object that places a game asset: it builds its
// Box2D body from the asset's collision polygon, runs contact and removal
// listeners, applies contact damage, moves at a constant velocity, wakes when
// play comes near and sleeps after a travelled distance, swaps animation
// nodes and collision shapes by state, plays the object sound and owns the
// asset's components.
class QVPObjectAsset : public QVPObject {
public:
    enum ListenerKind { kRemovalListener = 0, kContactListener = 1 };
    enum DestroyType { kDestroyNo = 0, kDestroyCollision = 1, kDestroyEnemyCollision = 2, kDestroyAllCollision = 3 };
    // The target's operation, bound by the caller, receiving this asset and
    // the other object of a contact (none on removal).
    using ListenerCallback = std::function<void(QVPObjectAsset* asset, QVPObject* other)>;
    struct Listener {
        int kind = kContactListener;
        engine::Ref* target = nullptr;
        ListenerCallback callback;
    };
    struct StateAnimation {
        QVPAnimationObject* node = nullptr;
        std::shared_ptr<QVModelPolygon> polygon;
    };
    using StateAnimations = std::multimap<int, StateAnimation>;

    // Points per second of one unit of velocity.
    static constexpr float kVelocityUnit = 32.0f;
    static constexpr float kMetresPerPoint = 0.05f;

    // The run-time object for a placed model, autoreleased, or none.
    static QVPObjectAsset* create(const std::shared_ptr<QVModelObject>& model);

    ~QVPObjectAsset() override;

    void update(float dt) override;
    void setVisible(bool visible) override;
    void setState(int state) override;

    virtual void setBody(b2Body* body) { setBodyPointer(body); }
    virtual void initPhysics(b2World* world, bool skipInert);
    // Destroys the body (its joints go with it) while the Box2D world is still
    // whole, and forgets the world: for objects that may outlive it.
    virtual void leavePhysicsWorld();
    virtual void beginContact(QVPObject* other, b2Contact* contact, bool flag);
    virtual void applyLogic(QVPObject* other, b2Contact* contact) { (void)other, (void)contact; }
    virtual void preSolve(QVPObject* other, b2Contact* contact, const b2Manifold* oldManifold) {
        (void)other, (void)contact, (void)oldManifold;
    }
    virtual void setDirection(const engine::Vec2& direction) { velocity_ = direction * velocity_.length(); }
    virtual void spawn() {}
    virtual float wakeDistance() const { return 1000.0f; }
    virtual float sleepDistance() const { return 0.0f; }
    virtual void updateRect() {}
    virtual bool isLogicApplied() const { return true; }
    virtual void addStateAnimation(int state, QVPAnimationObject* node, std::shared_ptr<QVModelPolygon> polygon);
    virtual void removeStateAnimation(int state, QVPAnimationObject* node,
                                      const std::shared_ptr<QVModelPolygon>& polygon);
    virtual void attachNode(QVPAnimationObject* node);
    virtual void detachNode(QVPAnimationObject* node);

    int destroyType() const { return destroyType_; }
    int collisionKind() const { return collisionKind_; }
    bool isLinearMovement() const { return linearMovement_; }
    void setLinearMovement(bool linear) { linearMovement_ = linear; }
    engine::Vec2 velocity() const { return velocity_; }
    void setVelocity(const engine::Vec2& velocity) { velocity_ = velocity; }
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float speed) { angularSpeed_ = speed; }
    bool followsNode() const { return followsNode_; }
    void setFollowsNode(bool follows) { followsNode_ = follows; }
    int levelSectionId() const { return levelSectionId_; }
    void setLevelSectionId(int id) { levelSectionId_ = id; }
    bool isKillPending() const { return killPending_; }
    void setKillPending(bool pending) { killPending_ = pending; }
    bool isAsleep() const { return asleep_; }
    float travelledDistance() const { return travelledDistance_; }
    void setSleepMode(int mode) { sleepMode_ = mode; }
    void setSpawnTrigger(bool trigger);
    bool isSpawnTriggerPressed() const { return spawnTrigger_; }
    float spawnTimer() const { return spawnTimer_; }
    bool restartsOnPress() const { return restartOnPress_; }
    int wakeMode() const { return wakeMode_; }
    int sleepMode() const { return sleepMode_; }
    std::shared_ptr<QVModelObjectAsset> model() const;
    std::shared_ptr<QVModelObject> objectModel() const;
    b2World* physicsWorld() const { return physicsWorld_; }
    const StateAnimations& stateAnimations() const { return stateAnimations_; }
    // The current state animation, or none.
    const StateAnimation* currentStateAnimation() const;
    const std::unordered_set<QVPAnimationObject*>& attachedNodes() const { return attachedNodes_; }
    QVSound* soundPlayer() const { return soundPlayer_; }

    // Appends a listener; answers the number of listeners.
    int addListener(int kind, engine::Ref* target, ListenerCallback callback);
    void removeListener(const engine::Ref* target);
    size_t listenerCount() const { return listeners_.size(); }

    static void applyContactDamage(QVPObjectAsset* attacker, QVPObject* victim);

    // Signed distance ahead of the point that play follows, along the gameplay direction.
    float gameplayDistance() const;
    float screenCentreDistance() const;
    engine::Vec2 worldLayerPosition() const;
    void updateObjectSound(float fade);

    // The signed distance of P from F along the unit direction D.
    static float signedDistanceAlong(const engine::Vec2& focus, const engine::Vec2& direction,
                                     const engine::Vec2& point);

protected:
    explicit QVPObjectAsset(const std::shared_ptr<QVModelObject>& model);

    void setCollisionKind(int kind) { collisionKind_ = kind; }
    void setDestroyType(int type) { destroyType_ = type; }
    void setWakeMode(int mode) { wakeMode_ = mode; }
    // The asset's body made a trigger: dynamic, its first fixture a sensor, no gravity.
    void initTriggerPhysics(b2World* world, bool skipInert);
    void setSpawnTimer(float seconds) { spawnTimer_ = seconds; }
    void setRestartOnPress(bool restart) { restartOnPress_ = restart; }
    // Whether the object's damage against others counts extra while it carries power-ups.
    virtual bool hasActivePowerups() const { return false; }
    // Replaces the body's first fixture by one of the polygon at the current scale.
    void replaceFixture(const QVModelPolygon& polygon, bool asInitialShape);
    // Characters collide with the world but never with their own parts.
    static void setCharacterFilter(b2Filter& filter);
    // Called after the body's fixture was replaced (its mass may have changed).
    virtual void fixtureReplaced() {}

private:
    bool isInert() const;
    void runRemovalListeners();
    void moveBody(float dt);
    static void scaleVelocity(b2Body& body, float scale);
    void placeBodyFromNode();
    void makeCurrent(StateAnimations::iterator entry, bool replaceShape);

    // Read by every fixed update, so kept together right after the base's own.
    QVPGameplaySettings* gameplaySettings_;
    QVSound* soundPlayer_ = nullptr;
    engine::Vec2 velocity_;
    float angularSpeed_ = 0.0f;
    float travelledDistance_ = 0.0f;
    int sleepMode_ = 0;
    bool linearMovement_ = false;
    bool asleep_ = false;
    bool followsNode_ = false;
    bool killPending_ = false;
    bool hasCurrent_ = false;

    int collisionKind_ = 0;
    int destroyType_ = kDestroyNo;
    int wakeMode_ = 0;
    bool spawnTrigger_ = false;
    bool restartOnPress_ = true;
    float spawnTimer_ = 0.0f;
    int levelSectionId_ = 0;
    StateAnimations stateAnimations_;
    StateAnimations::iterator current_;
    std::unordered_set<QVPAnimationObject*> attachedNodes_;
    b2World* physicsWorld_ = nullptr;
    std::vector<Listener> listeners_;
};
