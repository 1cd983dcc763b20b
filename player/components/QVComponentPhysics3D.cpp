#include "components/QVComponentPhysics3D.h"

#include <btBulletDynamicsCommon.h>

#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"

bool QVComponentPhysics3D::hasBrainEvents() const {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    return physics && !physics->brainEvents().empty();
}

void QVComponentPhysics3D::activateBody() {
    if (rigidBody_) rigidBody_->activate(true);
}

void QVComponentPhysics3D::onContact(const QVPhysicsOwner&, btPersistentManifold*) {}

std::shared_ptr<QVModelComponentBrainEvent> QVComponentPhysics3D::findBrainEventChild(
    const QVModelBrainEvent* event) const {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    if (!physics || !event) return nullptr;
    for (const auto& child : physics->brainEvents())
        if (child->eventModel().get() == event) return child;
    return nullptr;
}

bool QVComponentPhysics3D::accepts(const QVModelComponentBrainEvent& child) const {
    auto callback = brainEventCallbacks_.find(child.name());
    return QVBrainEventBus::accepts(child, currentBrainEvent_.get(),
                                    callback == brainEventCallbacks_.end() ? nullptr : &callback->second);
}

bool QVComponentPhysics3D::setBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child) {
    if (!child || !accepts(*child)) return false;
    applyBrainEvent(child);
    return true;
}

bool QVComponentPhysics3D::setBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                               float value) {
    if (!child || !accepts(*child)) return false;
    applyBrainEventNumber(child, value);
    return true;
}

bool QVComponentPhysics3D::setBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                               const std::string& value) {
    if (!child || !accepts(*child)) return false;
    applyBrainEventString(child, value);
    return true;
}

void QVComponentPhysics3D::applyBrainEvent(const std::shared_ptr<QVModelComponentBrainEvent>& child) {
    currentBrainEvent_ = child;
}

void QVComponentPhysics3D::applyBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child, float) {
    currentBrainEvent_ = child;
}

void QVComponentPhysics3D::applyBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                                 const std::string&) {
    currentBrainEvent_ = child;
}

void QVComponentPhysics3D::setBrainEventCallback(const std::string& name, QVBrainEventBus::Callback callback) {
    if (callback) brainEventCallbacks_[name] = std::move(callback);
    else brainEventCallbacks_.erase(name);
}
