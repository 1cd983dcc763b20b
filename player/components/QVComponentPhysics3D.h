#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "components/QVBrainEventBus.h"
#include "components/QVComponent.h"

class btPersistentManifold;
class btRigidBody;
struct QVPhysicsOwner;
class QVModelBrainEvent;
class QVModelComponentBrainEvent;

// The rigid-body component: what the compound, the asset entity, the physics
// world and the brain-event bus ask of it. Its body, contacts and what applying
// a brain event does come with the physics work.
class QVComponentPhysics3D : public QVComponent {
public:
    btRigidBody* getRigidBody() const { return rigidBody_; }
    // Wakes the body, so that a changed joint motor acts at once.
    void activateBody();
    // True when its model has brain-event children.
    bool hasBrainEvents() const;
    // What the body reacts to: 0 all, -1 to -5 a kind, a positive asset id.
    int collisionFilter() const { return collisionFilter_; }
    void setCollisionFilter(int filter) { collisionFilter_ = filter; }
    // A contact manifold of the last step with another object of the world.
    virtual void onContact(const QVPhysicsOwner& other, btPersistentManifold* manifold);

    // The first brain-event child of its model linked to the event; none when absent.
    std::shared_ptr<QVModelComponentBrainEvent> findBrainEventChild(const QVModelBrainEvent* event) const;

    // The acceptance rule, then the application; each answers whether the event was applied.
    bool setBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child);
    bool setBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child, float value);
    bool setBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child, const std::string& value);

    // Makes the child the current brain event, without the acceptance rule.
    virtual void applyBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child);
    virtual void applyBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child, float value);
    virtual void applyBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                       const std::string& value);

    const std::shared_ptr<QVModelComponentBrainEvent>& currentBrainEvent() const { return currentBrainEvent_; }
    // Scripts register their say on an event by the event child's name.
    void setBrainEventCallback(const std::string& name, QVBrainEventBus::Callback callback);

protected:
    std::shared_ptr<QVModelComponentBrainEvent> currentBrainEvent_;
    btRigidBody* rigidBody_ = nullptr;

private:
    bool accepts(const QVModelComponentBrainEvent& child) const;

    int collisionFilter_ = 0;
    std::unordered_map<std::string, QVBrainEventBus::Callback> brainEventCallbacks_;
};
