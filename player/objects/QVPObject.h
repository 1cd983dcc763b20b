#pragma once

#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "script/QVJsObject.h"

class b2Body;
class QVComponent;
class QVComponentHealth;
class QVModel;

// The run-time base of every object of a 2D world: an engine node with a
// script twin, its model, a state code, object-type bits, its physics body,
// its world layer, an alpha factor and its behaviour components. A state
// asked for inside a physics step waits as the pending state for the next
// update.
class QVPObject : public engine::Node, public QVJsObject {
public:
    enum State { kIdle = 0, kTriggered = 1, kShooting = 2, kJumping = 3, kDying = 4, kRemoved = 7 };
    enum TypeFlag {
        kCharacter = 1,
        kUnit = 2,
        kPowerup = 4,
        kBackground = 8,
        kSpawnedCopy = 16,
        kEffect = 32,
        kText = 64,
        kLogic = 128,
        kTeleport = 256,
        kOnPath = 512,
        kGroup = 1024,
        kMirror = 2048,
    };
    static constexpr int kNoPendingState = -1;

    ~QVPObject() override;

    // Pending state, components, children (removing those in state 7), visibility.
    void update(float dt) override;

    virtual void afterUpdate();
    virtual void restoreInitialState() {}
    virtual void setState(int state);
    // 100 by 100 points around the position (with a parent's position added
    // when the parent is not the world layer).
    virtual engine::Rect worldRect() const;
    virtual void wakeUp() { awake_ = true; }
    virtual b2Body* body() const { return body_; }
    // The box of the body's first fixture, in metres; zero without a body or with a disabled one.
    virtual engine::Rect physicsBounds() const;
    virtual void setCharacterPart(bool characterPart) { characterPart_ = characterPart; }
    virtual void setWorldLayer(engine::Node* worldLayer) { worldLayer_ = worldLayer; }
    virtual void setTypeFlags(int flags) { typeFlags_ = flags; }
    virtual void setAlpha(float alpha) { alpha_ = alpha; }
    virtual bool isOnScreen() const;
    virtual bool occludesLight() const { return false; }
    virtual void setPhysicsActive(bool active) { physicsActive_ = active; }

    // Where the fields a fixed update reads begin: the object's own, then its
    // derived classes' first ones, within kUpdateFieldsSize bytes.
    const void* updateFields() const { return &state_; }
    static constexpr std::ptrdiff_t kUpdateFieldsSize = 128;

    int state() const { return state_; }
    int typeFlags() const { return typeFlags_; }
    bool hasTypeFlag(int flag) const { return (typeFlags_ & flag) != 0; }
    bool isCharacterPart() const { return characterPart_; }
    bool isAwake() const { return awake_; }
    bool isPhysicsActive() const { return physicsActive_; }
    float alpha() const { return alpha_; }
    int pendingState() const { return pendingState_; }
    void setPendingState(int state) { pendingState_ = state; }
    engine::Node* worldLayer() const { return worldLayer_; }
    const std::shared_ptr<QVModel>& baseModel() const { return model_; }

    // Takes ownership of the component.
    void addComponent(QVComponent* component);
    std::vector<QVComponent*> components() const { return components_; }
    QVComponentHealth* findHealthComponent() const;
    // Each component takes the enabled flag of the other object's component at its position.
    void copyComponentStates(const QVPObject& other);
    // The z order the outermost object has in the game field; 0 outside one.
    int fieldZOrder() const;

protected:
    explicit QVPObject(std::shared_ptr<QVModel> model);

    void setBodyPointer(b2Body* body) { body_ = body; }
    // Updates every child, then removes the child objects that reached state 7.
    void updateChildren(float dt);

private:
    // What every fixed update reads comes first and together, beside the
    // derived classes' own: a world walks thousands of these a frame.
    int state_ = kIdle;
    int typeFlags_ = 0;
    int pendingState_ = kNoPendingState;
    bool characterPart_ = false;
    bool awake_ = false;
    bool physicsActive_ = true;
    b2Body* body_ = nullptr;
    engine::Node* worldLayer_ = nullptr;
    std::vector<QVComponent*> components_;
    float alpha_ = 1.0f;
    std::shared_ptr<QVModel> model_;
};
