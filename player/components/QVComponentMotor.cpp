/*
 * Drives the owner asset's Box2D body from a motor model. Velocities come from the model at init.
 * Depending on the model's event, a button listener on the input controller or a contact listener
 * on the owner multiplies them. Each update writes them onto the body unless it is missing or
 * static.
 */
#include "components/QVComponentMotor.h"

#include <box2d/box2d.h>

#include "base/debugLog.h"
#include "components/QVAssetComponentSupport.h"
#include "model/components/movement/QVModelComponentMotor.h"
#include "model/objects/QVBaseModelObjectAssetUnit.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPInputController.h"

QVComponentMotor::~QVComponentMotor() {
    debugLog("[QVComponentMotor] deallocate");
    // Pairs with the key listener added in init, so the button callback stops reaching this
    // object.
    stopListening(controller_, this);
}

const QVModelComponentMotor* QVComponentMotor::motorModel() const {
    return modelCast<QVModelComponentMotor>(model()).get();
}

void QVComponentMotor::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    const QVModelComponentMotor* motor = motorModel();
    if (!motor) return;
    velocity_ = motor->linearVelocity();
    angularVelocity_ = motor->angularVelocity();
    // Only the button event uses the input controller; other events leave controller_ null.
    if (motor->event() != "kEventButton") return;
    controller_ = retainedInputController();
    controller_->addKeyListener(QVPInputController::kActionButtonPress, this, [this](engine::Node*) { applyMultipliers(); }, 0);
}

void QVComponentMotor::setOwnerAsset(QVPObjectAsset* owner) {
    QVComponent::setOwnerAsset(owner);
    const QVModelComponentMotor* motor = motorModel();
    // The contact listener needs the owner, so it is added here rather than in init.
    if (!owner || !motor || motor->event() != "kEventCollision") return;
    owner->addListener(QVPObjectAsset::kContactListener, this,
                       [this](QVPObjectAsset* self, QVPObject* other) { onContact(self, other); });
}

void QVComponentMotor::onContact(QVPObjectAsset*, QVPObject* other) {
    if (!other || !other->hasTypeFlag(QVPObject::kUnit)) return;
    auto* unit = dynamic_cast<QVPObjectAsset*>(other);
    auto placed = unit ? std::dynamic_pointer_cast<QVBaseModelObjectAssetUnit>(unit->model()) : nullptr;
    auto obstacle = placed ? placed->getObstacleAsset() : nullptr;
    // Only a unit whose placed model's obstacle asset id equals the model's affected asset
    // triggers: an id of 7 against an affectedAsset of 7 multiplies the velocities once.
    if (obstacle && static_cast<long long>(obstacle->id()) == motorModel()->affectedAsset()) applyMultipliers();
}

void QVComponentMotor::applyMultipliers() {
    const QVModelComponentMotor* motor = motorModel();
    if (!motor) return;
    const engine::Vec2 factors = motor->linearMultiplier();
    velocity_.x *= factors.x;
    velocity_.y *= factors.y;
    angularVelocity_ *= motor->angularMultiplier();
}

void QVComponentMotor::update(float) {
    b2Body* body = ownerAsset() ? ownerAsset()->body() : nullptr;
    if (!body || body->GetType() == b2_staticBody) return;
    const b2Vec2 current = body->GetLinearVelocity();
    // A zero target coordinate keeps the body's current one: a velocity_ of (0, 3) over a body
    // moving at (2, 5) sets (2, 3).
    body->SetLinearVelocity(b2Vec2(velocity_.x != 0.0f ? velocity_.x : current.x,
                                   velocity_.y != 0.0f ? velocity_.y : current.y));
    body->SetAngularVelocity(angularVelocity_);
}
