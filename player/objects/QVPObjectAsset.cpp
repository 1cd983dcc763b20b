/*
 * The asset object takes its position, rotation and scale from its model at time zero and builds
 * its components from the asset's component models. It can carry a static Box2D body. On each
 * update that body either moves by the object's own velocity or is placed from the node. Contacts
 * and removal go to the registered listeners. Contact damage depends on the attacker's destroy
 * type and the victim's type flags. State animations sit in a multimap keyed by state; one entry
 * is current and supplies the node on show and, when there is a body, the fixture shape.
 */
#include "objects/QVPObjectAsset.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "app/QVSound.h"
#include "components/QVComponent.h"
#include "components/QVComponentHealth.h"
#include "engine/base/Director.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPAnimationObject.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFixtureDensity = 0.1f;
// Characters collide with the world but never with their own parts.
constexpr uint16 kCharacterCategory = 2;
constexpr uint16 kCharacterMask = 1;
// Box2D never lets fixtures that share a negative group index collide, whatever their category and
// mask bits.
constexpr int16 kCharacterGroup = -1;

}  // namespace

QVPObjectAsset::QVPObjectAsset(const std::shared_ptr<QVModelObject>& model)
    : QVPObject(model), gameplaySettings_(QVPGameplaySettings::getInstance()), current_(stateAnimations_.end()) {
    if (!model) return;
    setPosition(model->getPositionAt(0.0f, 0));
    setRotation(model->getRotationAt(0.0f, 0));
    engine::Vec2 scale = model->getScaleAt(0.0f, 0);
    setScaleX(scale.x);
    setScaleY(scale.y);
    auto assetModel = modelKindCast<QVModelObjectAsset>(model);
    if (!assetModel) return;
    // The asset owns the sound player and deletes it in the destructor. The sound itself starts
    // only in updateObjectSound.
    if (auto sound = assetModel->getIdleSound()) soundPlayer_ = new QVSound(sound, QVSound::kOwnerWorld);
    auto asset = assetModel->getAsset();
    if (!asset) return;
    for (const auto& child : asset->children()) {
        auto componentModel = modelKindCast<QVModelComponent>(child);
        if (!componentModel) continue;
        QVComponent* component = QVComponent::create(componentModel);
        if (!component) continue;
        component->setOwnerAsset(this);
        addComponent(component);
        // The factory's reference: the list's own keeps the component for the asset's life.
        component->release();
    }
}

QVPObjectAsset::~QVPObjectAsset() {
    // The base setState is called, so only the components hear of the removal here; the removal
    // listeners are run directly below.
    QVPObject::setState(kRemoved);
    if (soundPlayer_ && state() != kIdle) soundPlayer_->stop();
    runRemovalListeners();
    if (b2Body* body = QVPObject::body()) {
        // The stored world, not the body's own pointer, which is gone when the world went first.
        if (physicsWorld_) physicsWorld_->DestroyBody(body);
        setBodyPointer(nullptr);
    }
    delete soundPlayer_;
}

std::shared_ptr<QVModelObjectAsset> QVPObjectAsset::model() const {
    return modelKindCast<QVModelObjectAsset>(baseModel());
}

std::shared_ptr<QVModelObject> QVPObjectAsset::objectModel() const {
    return modelKindCast<QVModelObject>(baseModel());
}

// ---- Physics ----------------------------------------------------------------

bool QVPObjectAsset::isInert() const {
    // An inert object has no collision kind, is never destroyed, has zero velocity and spin, moves
    // linearly and is not a character part. initPhysics may skip such an object.
    return collisionKind_ == 0 && destroyType_ == kDestroyNo && velocity_.length() == 0.0f && angularSpeed_ == 0.0f &&
           linearMovement_ && !isCharacterPart();
}

void QVPObjectAsset::leavePhysicsWorld() {
    // Without a stored world the body is only forgotten, not destroyed.
    if (b2Body* body = QVPObject::body(); body && physicsWorld_) physicsWorld_->DestroyBody(body);
    setBodyPointer(nullptr);
    physicsWorld_ = nullptr;
}

void QVPObjectAsset::initPhysics(b2World* world, bool skipInert) {
    physicsWorld_ = world;
    // The world is stored even when no body is made, so leavePhysicsWorld and the destructor still
    // see it. A zero scale makes no body.
    if (!world || getScaleX() == 0.0f || getScaleY() == 0.0f) return;
    if (skipInert && isInert()) return;
    auto object = objectModel();
    std::shared_ptr<QVModelPolygon> polygon = object ? object->getCollisionShape() : nullptr;
    // A missing shape, an empty one or one that yields no Box2D shape leaves the object without a
    // body.
    if (!polygon || polygon->isEmpty()) return;
    QVModelPolygon::FixtureDefinition fixture = polygon->createShape(getScaleX(), getScaleY());
    if (!fixture.shape) return;

    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    const engine::Mat4& transform = getNodeToParentTransform();
    // The body starts at the node's translation within its parent, in metres. The angle is in
    // radians with its sign flipped, so a rotation of 90 gives about -1.5708.
    bodyDef.position.Set(transform.m[12] * kMetresPerPoint, transform.m[13] * kMetresPerPoint);
    bodyDef.angle = -(getRotation() * kDegreesToRadians);
    fixture.definition.density = kFixtureDensity;
    fixture.definition.friction = gameplaySettings_->getFriction();
    fixture.definition.restitution = gameplaySettings_->getRestitution();
    fixture.definition.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(this));
    // Collision kind 0 makes a sensor, which reports contacts but gets no collision response.
    if (collisionKind_ == 0) fixture.definition.isSensor = true;
    b2Body* body = world->CreateBody(&bodyDef);
    body->CreateFixture(&fixture.definition);
    // With sleeping off, the body stays in the simulation even when it comes to rest.
    body->SetSleepingAllowed(false);
    // Both pointers are stored as QVPObject*, so they must be read back as that type, not as
    // QVPObjectAsset*.
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(this));
    setBody(body);
}

void QVPObjectAsset::initTriggerPhysics(b2World* world, bool skipInert) {
    QVPObjectAsset::initPhysics(world, skipInert);
    b2Body* body = QVPObject::body();
    if (!body) return;
    // A trigger becomes a dynamic sensor with no gravity. Box2D makes no contacts between two
    // static bodies, so a static trigger would miss other static bodies.
    body->SetType(b2_dynamicBody);
    if (b2Fixture* fixture = body->GetFixtureList()) fixture->SetSensor(true);
    body->SetGravityScale(0.0f);
}

void QVPObjectAsset::beginContact(QVPObject* other, b2Contact* contact, bool flag) {
    (void)contact, (void)flag;
    // A copy: a callback may add or remove listeners.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners)
        if (listener.kind == kContactListener && listener.target && listener.callback) listener.callback(this, other);
}

int QVPObjectAsset::addListener(int kind, engine::Ref* target, ListenerCallback callback) {
    listeners_.push_back({kind, target, std::move(callback)});
    // Returns the new list size, which is the listener's one-based position at that moment.
    return static_cast<int>(listeners_.size());
}

void QVPObjectAsset::removeListener(const engine::Ref* target) {
    // Only the first listener with that target is removed.
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [target](const Listener& listener) { return listener.target == target; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void QVPObjectAsset::runRemovalListeners() {
    // The list is moved out and left empty, so each listener runs once, and one that a callback
    // adds is not run in this pass.
    std::vector<Listener> listeners = std::move(listeners_);
    listeners_.clear();
    for (const Listener& listener : listeners)
        if (listener.kind == kRemovalListener && listener.target && listener.callback) listener.callback(this, nullptr);
}

void QVPObjectAsset::setSpawnTrigger(bool trigger) {
    spawnTrigger_ = trigger;
    // With restart-on-press, the spawn timer rewinds both when the trigger is set and when it is
    // cleared.
    if (restartOnPress_) spawnTimer_ = 0.0f;
}

// ---- State ------------------------------------------------------------------

void QVPObjectAsset::setState(int newState) {
    QVPObject::setState(newState);
    // Any state other than idle stops the idle sound.
    if (newState != kIdle && soundPlayer_) soundPlayer_->stop();
    if (newState == kDying) {
        // Works on a copy because a child's state change may alter the children. Only direct child
        // objects are set dying here; asset children pass it on through this same override.
        std::vector<engine::Node*> children = getChildren();
        for (engine::Node* child : children)
            if (auto* object = dynamic_cast<QVPObject*>(child)) object->setState(kDying);
    }
    // The listeners run here, so the destructor's later call finds the list already empty.
    if (newState == kRemoved) runRemovalListeners();
}

void QVPObjectAsset::applyContactDamage(QVPObjectAsset* attacker, QVPObject* victim) {
    if (!attacker || !victim) return;
    // Character parts neither deal nor take contact damage, and a dying attacker deals none.
    if (attacker->isCharacterPart() || victim->isCharacterPart() || attacker->state() == kDying) return;
    auto attackerModel = attacker->model();
    auto asset = attackerModel ? attackerModel->getAsset() : nullptr;
    auto damage = asset ? asset->firstChildOfClass<QVModelComponentDamage>() : nullptr;
    // Without a damage component, a character attacker deals 99 when it has active power-ups and 0
    // otherwise. Any other attacker deals 1 with no delay.
    int amount = 1;
    float delay = 0.0f;
    if (damage) {
        amount = damage->damage();
        delay = damage->damageDelay();
    } else if (modelKindCast<QVModelAssetCharacter>(asset)) {
        amount = attacker->hasActivePowerups() ? 99 : 0;
    }
    if (amount <= 0) return;
    auto* victimAsset = dynamic_cast<QVPObjectAsset*>(victim);
    // A character with active power-ups takes no damage.
    if (victim->hasTypeFlag(kCharacter) && victimAsset && victimAsset->hasActivePowerups()) return;
    int victimDestroyType = victimAsset ? victimAsset->destroyType() : kDestroyNo;
    bool hit = false;
    // The attacker's destroy type chooses its victims. Collision hits characters and
    // enemy-collision units; enemy-collision hits collision units; all-collision hits any unit or
    // character. For example, a collision attacker touching a unit whose destroy type is also
    // collision does nothing.
    switch (attacker->destroyType()) {
        case kDestroyCollision:
            hit = victim->hasTypeFlag(kCharacter) ||
                  (victim->hasTypeFlag(kUnit) && victimDestroyType == kDestroyEnemyCollision);
            break;
        case kDestroyEnemyCollision:
            hit = victim->hasTypeFlag(kUnit) && victimDestroyType == kDestroyCollision;
            break;
        case kDestroyAllCollision:
            hit = victim->hasTypeFlag(kUnit) || victim->hasTypeFlag(kCharacter);
            break;
        default:
            break;
    }
    if (!hit) return;
    // A health component takes the damage with the delay. Without one, an asset is marked to die
    // at the end of its next update, and an object that is not an asset is left alone.
    if (QVComponentHealth* health = victim->findHealthComponent()) health->takeDamage(amount, delay);
    else if (victimAsset) victimAsset->setKillPending(true);
}

// ---- Frame ------------------------------------------------------------------

void QVPObjectAsset::update(float dt) {
    QVPObject::update(dt);
    updateObjectSound(dt);
    b2Body* body = QVPObject::body();
    if (!body) return;
    // The object wakes once its distance ahead of the focus point, along the gameplay direction,
    // drops below its wake distance.
    if (!isAwake() && wakeDistance() > gameplayDistance()) wakeUp();
    // In sleep mode 1 the object falls asleep after travelling past its sleep distance; from then
    // on a non-static body has its velocities zeroed on every update.
    if (!asleep_ && sleepMode_ == 1 && travelledDistance_ > sleepDistance()) asleep_ = true;
    if (asleep_ && body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
    // Either the body drives the node or, for a following node, the node drives the body. A
    // following node with no world layer leaves its body where it is.
    if (!followsNode_) moveBody(dt);
    else if (worldLayer()) placeBodyFromNode();
    // The scale is applied on every update, so a value other than 1 compounds. With 0.99 and
    // nothing else setting the velocity, about 0.55 of it is left after 60 updates.
    if (body->GetType() != b2_staticBody) scaleVelocity(*body, gameplaySettings_->getVelocityScale());
    // A kill that contact damage asked for is applied here, at the end of the update.
    if (killPending_) {
        killPending_ = false;
        setState(kDying);
    }
}

// Unscaled, the velocity stays and the body is only woken, as setting it would.
void QVPObjectAsset::scaleVelocity(b2Body& body, float scale) {
    const b2Vec2 velocity = body.GetLinearVelocity();
    if (scale != 1.0f) body.SetLinearVelocity(scale * velocity);
    else if (b2Dot(velocity, velocity) > 0.0f) body.SetAwake(true);
}

void QVPObjectAsset::moveBody(float dt) {
    b2Body* body = QVPObject::body();
    if (linearMovement_ && isAwake() && !asleep_ && isPhysicsActive()) {
        const float rotation = getRotation();
        const engine::Vec2 v =
            rotation == 0.0f ? velocity_ : velocity_.rotateByAngle(engine::Vec2::ZERO, -(rotation * kDegreesToRadians));
        // The distance is counted in points, as speed times dt times kVelocityUnit, the same
        // factor the body's velocity gets.
        travelledDistance_ += v.length() * dt * kVelocityUnit;
        body->SetLinearVelocity(b2Vec2(v.x * kMetresPerPoint * kVelocityUnit, v.y * kMetresPerPoint * kVelocityUnit));
        body->SetAngularVelocity(angularSpeed_ * (1.0f / kVelocityUnit));
    } else if (linearMovement_) {
        // When the object is not driven, the distance comes from the body's actual speed,
        // converted from metres back to points.
        travelledDistance_ += body->GetLinearVelocity().Length() / kMetresPerPoint * dt;
    }
    const b2Vec2& position = body->GetPosition();
    // The node then copies the body, so the physics step owns a driven object's position.
    setPosition({position.x / kMetresPerPoint, position.y / kMetresPerPoint});
    setRotation(-(body->GetAngle() * kRadiansToDegrees));
}

void QVPObjectAsset::placeBodyFromNode() {
    // The node's full transform in the world layer's space. Its translation becomes the body
    // position, and with a = cos θ and b = sin θ the angle works out to atan2(b, a) = θ.
    engine::Mat4 transform = worldLayer()->getWorldToNodeTransform() * getNodeToWorldTransform();
    float a = transform.m[0], b = transform.m[1];
    QVPObject::body()->SetTransform(b2Vec2(transform.m[12] * kMetresPerPoint, transform.m[13] * kMetresPerPoint),
                                    -std::atan2(-b, a));
}

// ---- Distances and sound ----------------------------------------------------

float QVPObjectAsset::signedDistanceAlong(const engine::Vec2& focus, const engine::Vec2& direction,
                                          const engine::Vec2& point) {
    // The foot of the perpendicular measured along the direction; a slope form
    // would divide by zero for a vertical direction.
    return (point - focus).dot(direction);
}

float QVPObjectAsset::gameplayDistance() const {
    // Positive when the object lies ahead of the focus point along the gameplay direction. If the
    // direction is not unit length, the result is scaled by that length.
    engine::Vec2 focus = QVPInputController::getInstance()->getFocusPoint();
    return signedDistanceAlong(focus, gameplaySettings_->getGameplayDirection(), worldLayerPosition());
}

float QVPObjectAsset::screenCentreDistance() const {
    if (!worldLayer()) return 0.0f;
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Vec2 layer = worldLayer()->getPosition();
    // The centre of the window, in layer coordinates.
    engine::Vec2 centre{window.width * 0.5f - layer.x, window.height * 0.5f - layer.y};
    return signedDistanceAlong(centre, gameplaySettings_->getGameplayDirection(), getPosition());
}

engine::Vec2 QVPObjectAsset::worldLayerPosition() const {
    // An object with no layer, or a direct child of the layer, uses its own position; a deeper
    // object converts through world space.
    if (!worldLayer() || getParent() == worldLayer()) return getPosition();
    return worldLayer()->convertToNodeSpace(convertToWorldSpace(getPosition()));
}

void QVPObjectAsset::updateObjectSound(float fade) {
    if (!soundPlayer_ || !worldLayer()) return;
    // The volume falls linearly from 1 at the screen centre to 0 at half the window width plus
    // 300. For example, a 1024-wide window gives a reach of 812, so an object 406 points away
    // plays at 0.5.
    float reach = engine::Director::getInstance()->getWinSize().width * 0.5f + 300.0f;
    float distance = std::fabs(screenCentreDistance());
    float volume = distance > reach ? 0.0f : 1.0f - distance / reach;
    // With no active character, the volume instead fades from the player's current level by the
    // update's dt on each call.
    if (!QVPInputController::getInstance()->hasActiveCharacters())
        volume = std::max(0.0f, soundPlayer_->getVolume() - fade);
    if (soundPlayer_->state() != QVSound::kStopped && volume == 0.0f) {
        soundPlayer_->stop();
    } else if (soundPlayer_->state() != QVSound::kPlaying && volume > 0.0f && state() == kIdle) {
        soundPlayer_->play(true, false);
    }
    if (soundPlayer_->state() == QVSound::kPlaying) soundPlayer_->setVolume(volume);
}

// ---- State animations -------------------------------------------------------

const QVPObjectAsset::StateAnimation* QVPObjectAsset::currentStateAnimation() const {
    return hasCurrent_ ? &current_->second : nullptr;
}

void QVPObjectAsset::makeCurrent(StateAnimations::iterator entry, bool replaceShape) {
    current_ = entry;
    hasCurrent_ = true;
    // A jumping animation becomes current without being started.
    if (entry->second.node && entry->first != kJumping) entry->second.node->play();
    // The fixture is replaced but not as the initial shape, so density, friction, restitution and
    // the sensor flag are not taken from the settings.
    if (replaceShape && QVPObject::body() && entry->second.polygon) replaceFixture(*entry->second.polygon, false);
}

void QVPObjectAsset::addStateAnimation(int state, QVPAnimationObject* node, std::shared_ptr<QVModelPolygon> polygon) {
    if (!node && !polygon) return;
    if (node) {
        // The retain keeps the node alive while it moves between parents, even if its old parent
        // held the only reference.
        node->retain();
        node->removeFromParent();
        addChild(node);
        node->release();
    }
    // In the multimap, entries that share a state keep the order in which they were added.
    auto entry = stateAnimations_.insert({state, {node, std::move(polygon)}});
    if (!hasCurrent_) {
        makeCurrent(entry, true);
    } else if (current_->first >= state) {
        if (current_->second.node) current_->second.node->setVisible(false);
        makeCurrent(entry, true);
    } else if (node) {
        node->setVisible(false);
    }
    // Applies the asset's visibility to whichever node is now current.
    setVisible(isVisible());
}

void QVPObjectAsset::removeStateAnimation(int state, QVPAnimationObject* node,
                                          const std::shared_ptr<QVModelPolygon>& polygon) {
    if (!node && !polygon) return;
    auto [first, last] = stateAnimations_.equal_range(state);
    // Both the node and the polygon must match, so an entry added with a null node is found only
    // with a null node.
    auto entry = std::find_if(first, last, [&](const auto& e) { return e.second.node == node && e.second.polygon == polygon; });
    if (entry == last) return;
    if (node && node->getParent() == this) removeChild(node, true);
    bool wasCurrent = hasCurrent_ && current_ == entry;
    stateAnimations_.erase(entry);
    if (wasCurrent) {
        hasCurrent_ = false;
        current_ = stateAnimations_.end();
        // Idle is not a candidate. The newest entry of the first candidate state that has entries
        // becomes current.
        for (int candidate : {kTriggered, kShooting, kJumping, kDying}) {
            auto [from, to] = stateAnimations_.equal_range(candidate);
            if (from == to) continue;
            makeCurrent(std::prev(to), true);
            break;
        }
        auto object = objectModel();
        // Once no state animations are left, the model's collision shape comes back as the initial
        // shape.
        if (stateAnimations_.empty() && QVPObject::body() && object && object->getCollisionShape())
            replaceFixture(*object->getCollisionShape(), true);
    }
    setVisible(isVisible());
}

void QVPObjectAsset::setCharacterFilter(b2Filter& filter) {
    filter.categoryBits = kCharacterCategory;
    filter.maskBits = kCharacterMask;
    filter.groupIndex = kCharacterGroup;
}

void QVPObjectAsset::replaceFixture(const QVModelPolygon& polygon, bool asInitialShape) {
    b2Body* body = QVPObject::body();
    QVModelPolygon::FixtureDefinition fixture = polygon.createShape(getScaleX(), getScaleY());
    if (!fixture.shape) return;
    fixture.definition.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(this));
    // Only an initial shape takes its density, friction, restitution and sensor flag from the
    // settings.
    if (asInitialShape) {
        fixture.definition.density = kFixtureDensity;
        fixture.definition.friction = gameplaySettings_->getFriction();
        fixture.definition.restitution = gameplaySettings_->getRestitution();
        if (collisionKind_ == 0) fixture.definition.isSensor = true;
    }
    // Character fixtures are never sensors, and they are filtered so they do not collide with
    // their own parts.
    if (hasTypeFlag(kCharacter)) {
        fixture.definition.isSensor = false;
        setCharacterFilter(fixture.definition.filter);
    }
    // Only the first fixture is destroyed before the new one is added, so a body with one fixture
    // keeps exactly one.
    if (b2Fixture* old = body->GetFixtureList()) body->DestroyFixture(old);
    body->CreateFixture(&fixture.definition);
    fixtureReplaced();
}

void QVPObjectAsset::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    // Only the current state animation follows the asset's visibility; the other state animations
    // stay hidden.
    if (hasCurrent_ && current_->second.node && current_->second.node->isVisible() != visible)
        current_->second.node->setVisible(visible);
}

void QVPObjectAsset::attachNode(QVPAnimationObject* node) {
    // A node that is already attached is ignored. Any other node is moved here, started and shown
    // whatever the asset's own visibility.
    if (!node || attachedNodes_.count(node)) return;
    node->retain();
    node->removeFromParent();
    addChild(node);
    node->release();
    node->play();
    node->setVisible(true);
    attachedNodes_.insert(node);
}

void QVPObjectAsset::detachNode(QVPAnimationObject* node) {
    if (!attachedNodes_.count(node)) return;
    // A node that has moved to another parent since it was attached is only forgotten here, not
    // removed.
    if (node->getParent() == this) removeChild(node, true);
    attachedNodes_.erase(node);
}
