/*
 * Runs a placed unit: its idle and death animations, its model-driven movement, collisions, and
 * wake and sleep rules, and, as a spawner, the making of copies of itself. The constructor turns
 * the model's texts into flags through lookup tables. update advances the playing node, finishes
 * body set-up deferred by wakeUp, spawns while the trigger is pressed and applies queued position
 * and rotation changes. beginContact settles damage, collision wake-ups and one-way pass-through.
 * preSolve disables contacts with objects in passThrough_ until applyLogic removes their entry.
 * setState moves a dying unit through its death animation to removal.
 */
#include "objects/QVPObjectAssetUnit.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "app/QVSound.h"
#include "base/QVRandom.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPWorldServices.h"
#include "screens/QVPInputController.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Components of the one-way vector no larger than this are treated as zero.
constexpr float kVectorEpsilon = 1.1920929e-7f;
// A distance used as out of reach; collision-based waking reports it negated.
constexpr float kFarAway = 3000.0f;

// Uniform in [−1, 1].
float signedRandom() { return QVRandom::unit() * 2.0f - 1.0f; }

struct TextValue {
    const char* text;
    int value;
};

// Each table maps a model text to a value; valueOf gives the fallback for any text not listed.
const TextValue kUnitTypes[] = {
    {"kPlatformObjectType", QVPObjectAssetUnit::kPlatform},
    {"kEnemyObjectType", QVPObjectAssetUnit::kEnemy},
    {"kDecorationObjectType", QVPObjectAssetUnit::kDecoration},
};
const TextValue kCollisionKinds[] = {{"kNoCollision", 0}, {"kCharacterCollision", 1}};
const TextValue kDestroyTypes[] = {
    {"kDestroyNo", QVPObjectAsset::kDestroyNo},
    {"kDestroyCollision", QVPObjectAsset::kDestroyCollision},
    {"kDestroyEnemyCollision", QVPObjectAsset::kDestroyEnemyCollision},
    {"kDestroyAllCollision", QVPObjectAsset::kDestroyAllCollision},
};
const TextValue kWakeModes[] = {
    {"kNoWakeup", QVPObjectAssetUnit::kNoWakeup},
    {"kTimeBasedWakeup", QVPObjectAssetUnit::kTimeBasedWakeup},
    {"kCollisionBasedWakeup", QVPObjectAssetUnit::kCollisionBasedWakeup},
};

// The value of the text in the table, or the fallback.
template <size_t N>
int valueOf(const TextValue (&table)[N], const std::string& text, int fallback) {
    // The first matching row wins, and an unknown or empty text matches none.
    for (const TextValue& row : table)
        if (text == row.text) return row.value;
    return fallback;
}

template <size_t N>
bool isKnown(const TextValue (&table)[N], const std::string& text) {
    return std::any_of(std::begin(table), std::end(table), [&](const TextValue& row) { return text == row.text; });
}

float combine(float current, const QVPObjectAssetUnit::PendingChange& change) {
    return QVPObjectAssetUnit::applyOperation(change.operation, current, change.value);
}

std::uint32_t modelIdOf(const QVPObject& object) {
    // Objects without a model all share id 0 in passThrough_.
    return object.baseModel() ? object.baseModel()->id() : 0;
}

std::shared_ptr<QVModelPolygon> collisionPolygonOf(const QVPObject* object) {
    auto* asset = dynamic_cast<const QVPObjectAsset*>(object);
    auto model = asset ? asset->objectModel() : nullptr;
    // Null when the object is not an asset, has no model or has no shape; blocksContact then
    // treats the contact as solid.
    return model ? model->getCollisionShape() : nullptr;
}

// A character built of several bodies stands on what its jointed parts stand on.
void setJointedCharactersOnGround(b2Body* body, bool onGround) {
    if (!body) return;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        // The other body's user data is read as a QVPObject, and only characters pass the cast.
        auto* object = edge->other ? reinterpret_cast<QVPObject*>(edge->other->GetUserData().pointer) : nullptr;
        if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object)) character->setOnGround(onGround);
    }
}

void detach(QVPAnimationObject* node) {
    // The unit holds its own retain on the node, so removing it from its parent keeps it for later
    // reattaching.
    if (node && node->getParent()) node->removeFromParentAndCleanup(false);
}

}  // namespace

QVPObjectAssetUnit* QVPObjectAssetUnit::create(const std::shared_ptr<QVModelObject>& model) {
    auto* unit = new QVPObjectAssetUnit(model);
    unit->autorelease();
    return unit;
}

QVPObjectAssetUnit::QVPObjectAssetUnit(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setTypeFlags(kUnit);
    auto unit = unitModel();
    if (!unit) return;
    // The model's opacity at time 0 is the base alpha of both nodes; setAlpha later multiplies it.
    const float opacity = unit->getOpacityAt(0.0f, 0);
    const int zDepth = unit->zDepthAttribute() ? unit->zDepthAttribute()->value() : 0;
    if (auto idle = unit->getIdleAnimation()) {
        idleNode_ = QVPAnimationObject::create(idle, nullptr, true);
        // Retained because the idle node is detached on dying while the unit keeps it; released in
        // the destructor.
        idleNode_->retain();
        addChild(idleNode_, zDepth);
        idleNode_->setAlpha(opacity);
    }
    if (auto death = unit->getDefeatedAnimation()) {
        deathNode_ = QVPAnimationObject::create(death, nullptr, true);
        deathNode_->retain();
        deathNode_->setAlpha(opacity);
        // The callback captures this; the destructor clears it before releasing the node.
        deathNode_->setEndCallback([this] { onDeathAnimationEnd(); });
    }
    readModelFields(*unit);
    if (auto sound = unit->getWakeUpSound()) wakeUpSound_ = new QVSound(sound, QVSound::kOwnerWorld);
    // Needs the idle node created above; without it the rect is zero.
    updateRect();
}

QVPObjectAssetUnit::~QVPObjectAssetUnit() {
    // A unit still registered as a spawner is unregistered, so the input controller keeps no
    // pointer to it.
    if (isCharacterPart()) QVPInputController::getInstance()->unregisterUnit(this);
    if (idleNode_) idleNode_->release();
    if (deathNode_) {
        deathNode_->setEndCallback(nullptr);
        deathNode_->release();
    }
    delete wakeUpSound_;
}

std::shared_ptr<QVModelObjectAssetUnit> QVPObjectAssetUnit::unitModel() const {
    return modelKindCast<QVModelObjectAssetUnit>(baseModel());
}

void QVPObjectAssetUnit::readModelFields(const QVModelObjectAssetUnit& unit) {
    // A movement type that is neither text leaves both linear and physics movement off.
    const bool linear = unit.getMovementType() == "kMovementLinear";
    physicsMovement_ = unit.getMovementType() == "kMovementPhysics";
    velocityVariable_ = unit.getLinearVelocityVariable();
    angularVelocity_ = unit.getAngularVelocity();
    angularVariable_ = unit.getAngularVelocityVariable();
    const float r = signedRandom();
    // Only linear movers get an angular speed here; physics movers get theirs on the body in
    // setUpBody.
    setAngularSpeed(linear ? angularVelocity_ + r * angularVariable_ : 0.0f);
    const float r1 = signedRandom();
    const float r2 = signedRandom();
    const engine::Vec2 velocity = unit.getLinearVelocity();
    // Each axis draws its own number in [−1, 1]: velocity (100, 0), variable (20, 10), r1 = 0.5
    // and r2 = −1 give (110, −10).
    setVelocity({velocity.x + r1 * velocityVariable_.x, velocity.y + r2 * velocityVariable_.y});
    setLinearMovement(linear);
    unitType_ = valueOf(kUnitTypes, unit.getObjectType(), kNoUnitType);
    setCollisionKind(valueOf(kCollisionKinds, unit.getCollisionType(), 0));
    setDestroyType(valueOf(kDestroyTypes, unit.getDestroyType(), kDestroyNo));
    const std::string& wakeRule = unit.getWakeupRule();
    setWakeMode(valueOf(kWakeModes, wakeRule, kNoWakeup));
    setSleepMode(unit.getSleepRule() == "kDistanceBasedSleep" ? kDistanceBasedSleep : kNoSleep);
    // A known wake rule keeps the values read above; only an unknown or empty one falls through to
    // the reset.
    if (isKnown(kWakeModes, wakeRule)) return;
    // A wake-up rule nobody knows leaves an inert decoration.
    setSleepMode(kNoSleep);
    setDestroyType(kDestroyNo);
    setCollisionKind(0);
    unitType_ = kDecoration;
    setLinearMovement(false);
    setWakeMode(kNoWakeup);
}

float QVPObjectAssetUnit::zDepth() const {
    auto unit = unitModel();
    return unit && unit->zDepthAttribute() ? static_cast<float>(unit->zDepthAttribute()->value()) : 0.0f;
}

// ---- Spawner ----------------------------------------------------------------

void QVPObjectAssetUnit::setCharacterPart(bool spawner) {
    // The spawner flag is the character-part flag. Setting it hides both nodes and registers the
    // unit according to its spawn action; clearing it unregisters the unit and shows the idle
    // node.
    QVPObjectAsset::setCharacterPart(spawner);
    QVPInputController* input = QVPInputController::getInstance();
    if (!spawner) {
        input->unregisterUnit(this);
        showNodes(true, false);
        return;
    }
    showNodes(false, false);
    auto unit = unitModel();
    const std::string action = unit ? unit->getSpawnAction() : std::string();
    // A permanent spawner holds its trigger pressed, while the shooting and jumping kinds register
    // for that input action. The two shooting kinds differ only in restart-on-press, and an
    // unknown action registers nothing here.
    if (action == "kPermanentSpawning") {
        setSpawnTrigger(true);
    } else if (action == "kShootingSpawning") {
        setRestartOnPress(true);
        input->registerUnit(this, kShootAction);
    } else if (action == "kJumpingSpawning") {
        input->registerUnit(this, kJumpAction);
    } else if (action == "kNonResetShootingSpawning") {
        setRestartOnPress(false);
        input->registerUnit(this, kShootAction);
    }
}

void QVPObjectAssetUnit::spawn() {
    // The timer counts down in update and is reset to the spawn rate on each spawn: rate 0.5
    // allows at most one copy per half second.
    if (spawnTimer() > 0.0f) return;
    const QVPWorldServices& world = QVPWorldServices::current();
    if (!world.isRunning() || !world.nodeTransformInSpace) return;
    // Box2D does not allow bodies to be created while the world is locked during a step, so
    // spawning waits for the next update.
    if (world.physicsWorld && world.physicsWorld->IsLocked()) return;
    auto model = objectModel();
    if (!model) return;
    // The timer is set before creation, so a failed creation still waits the full rate.
    setSpawnTimer(model->getSpawnRate());
    QVPObjectAsset* copy = QVPObjectAsset::create(model);
    if (!copy) return;
    // Marking the copy as spawned and not a spawner lets it move on its own and be removed once it
    // leaves the screen, in setVisible.
    copy->setTypeFlags(copy->typeFlags() | kSpawnedCopy);
    copy->setCharacterPart(false);
    copy->setLocalZOrder(followsNode() ? getLocalZOrder() : static_cast<int>(zDepth()));
    // The copy starts exactly at the spawner: its own placement would count twice.
    copy->setPosition(engine::Vec2::ZERO);
    copy->setRotation(0.0f);
    copy->setScale(1.0f);
    // Places the copy using the spawner's transform in the shared space.
    world.nodeTransformInSpace(copy, this);
    copy->wakeUp();
}

// ---- Frame ------------------------------------------------------------------

void QVPObjectAssetUnit::update(float dt) {
    QVPObjectAsset::update(dt);
    // A node that hangs under the unit was advanced with the children already.
    QVPAnimationObject* playing = state() == kIdle ? idleNode_ : state() == kDying ? deathNode_ : nullptr;
    if (playing && playing->getParent() != this) playing->update(dt);
    // wakeUp can run inside a contact callback while the world is locked, so the body type change
    // waits for this point.
    if (wakePending_) {
        wakePending_ = false;
        setUpBody();
    }
    b2Body* body = QVPObject::body();
    // Only the first fixture becomes a sensor, so a dying unit stops blocking while its death
    // animation plays.
    if (state() == kDying && body && body->GetFixtureList()) body->GetFixtureList()->SetSensor(true);
    if (isSpawnTriggerPressed() && isCharacterPart() && isAwake()) spawn();
    // The timer goes on counting below zero; spawn only checks that it is not above zero.
    if (spawnTimer() > 0.0f) setSpawnTimer(spawnTimer() - dt);
    applyPendingChanges();
    afterUpdate();
}

void QVPObjectAssetUnit::setUpBody() {
    b2Body* body = QVPObject::body();
    if (!body) return;
    if (isLinearMovement()) {
        // Units that destroy others become dynamic bullets with continuous collision; the rest are
        // kinematic. Neither kind feels gravity or rotates from contacts.
        const bool bullet = destroyType() == kDestroyEnemyCollision || destroyType() == kDestroyAllCollision;
        body->SetType(bullet ? b2_dynamicBody : b2_kinematicBody);
        body->SetBullet(bullet);
        body->SetFixedRotation(true);
        body->SetGravityScale(0.0f);
        return;
    }
    body->SetType(b2_dynamicBody);
    // A second random variation is drawn on top of the one chosen in readModelFields.
    const engine::Vec2 v = velocity() + engine::Vec2(signedRandom() * velocityVariable_.x, signedRandom() * velocityVariable_.y);
    // The velocity is turned into the body's frame: (10, 0) on a body at a quarter turn becomes
    // (0, 10), and it is added to the body's current velocity.
    const b2Vec2 turned = b2Mul(b2Rot(body->GetAngle()), b2Vec2(v.x, v.y));
    body->SetLinearVelocity(body->GetLinearVelocity() + turned);
    body->SetAngularVelocity(angularVelocity_ + signedRandom() * angularVariable_);
}

void QVPObjectAssetUnit::applyPendingChanges() {
    // Nothing is queued, so position and rotation are left alone.
    if (pendingX_.operation == Operation::None && pendingY_.operation == Operation::None &&
        pendingRotation_.operation == Operation::None)
        return;
    const engine::Vec2 position = getPosition();
    const float x = combine(position.x, pendingX_);
    const float y = combine(position.y, pendingY_);
    const float rotation = combine(getRotation(), pendingRotation_);
    // The queue is cleared before applying, so each request takes effect exactly once.
    pendingX_ = pendingY_ = pendingRotation_ = PendingChange{};
    if (b2Body* body = QVPObject::body()) {
        // Points are scaled to metres and the rotation is negated and converted to radians for
        // Box2D's angle.
        body->SetTransform(b2Vec2(x * kMetresPerPoint, y * kMetresPerPoint), -rotation * kDegreesToRadians);
        return;
    }
    setPosition({x, y});
    setRotation(rotation);
}

// Any other text gives None, which leaves the value unchanged.
QVPObjectAssetUnit::Operation QVPObjectAssetUnit::operationFromText(const std::string& text) {
    if (text == "kAdd") return Operation::Add;
    if (text == "kMultiply") return Operation::Multiply;
    if (text == "kReplace") return Operation::Replace;
    return Operation::None;
}

float QVPObjectAssetUnit::applyOperation(Operation operation, float current, float value) {
    switch (operation) {
        case Operation::Add: return current + value;
        case Operation::Multiply: return current * value;
        case Operation::Replace: return value;
        default: return current;
    }
}

void QVPObjectAssetUnit::setPendingChangeX(float value, const std::string& operation) {
    // A later call for the same axis before the next update replaces the earlier one.
    pendingX_ = {value, operationFromText(operation)};
}

void QVPObjectAssetUnit::setPendingChangeY(float value, const std::string& operation) {
    pendingY_ = {value, operationFromText(operation)};
}

void QVPObjectAssetUnit::setPendingChangeRotation(float value, const std::string& operation) {
    pendingRotation_ = {value, operationFromText(operation)};
}

// ---- Waking and sleeping ----------------------------------------------------

void QVPObjectAssetUnit::wakeUp() {
    // Removed, already awake or bodiless units are ignored.
    if (state() == kRemoved || isAwake() || !body()) return;
    QVPObjectAsset::wakeUp();
    if (wakeMode() != kNoWakeup && wakeUpSound_) wakeUpSound_->play(false, false);
    // Only a static body that should move gets the deferred set-up; spawners stay static.
    if ((physicsMovement_ || isLinearMovement()) && body()->GetType() == b2_staticBody && !isCharacterPart())
        wakePending_ = true;
}

float QVPObjectAssetUnit::wakeDistance() const {
    if (state() == kRemoved) return kFarAway;
    auto unit = unitModel();
    // Time-based waking uses the model's distance, collision-based waking reports −kFarAway, and
    // every other case, removal included, reports kFarAway.
    if (wakeMode() == kTimeBasedWakeup) return unit ? unit->getWakeupDistance() : 0.0f;
    if (wakeMode() == kCollisionBasedWakeup) return -kFarAway;
    return kFarAway;
}

float QVPObjectAssetUnit::sleepDistance() const {
    auto unit = unitModel();
    // 0 when the unit is not distance-sleeping or has no model.
    return sleepMode() == kDistanceBasedSleep && unit ? unit->getSleepDistance() : 0.0f;
}

void QVPObjectAssetUnit::initPhysics(b2World* world, bool skipInert) {
    // A unit without an idle animation gets no body at all.
    if (!idleNode_) return;
    QVPObjectAsset::initPhysics(world, skipInert);
    b2Body* body = QVPObject::body();
    // A spawner's body senses contacts but blocks nothing.
    if (isCharacterPart() && body && body->GetFixtureList()) body->GetFixtureList()->SetSensor(true);
}

// ---- Contacts ---------------------------------------------------------------

void QVPObjectAssetUnit::beginContact(QVPObject* other, b2Contact* contact, bool fromListener) {
    // Contacts with hidden, dying or removed objects have no effect here.
    if (!other || !isVisible() || !other->isVisible()) return;
    if (other->state() == kDying || other->state() == kRemoved) return;
    QVPObjectAsset::beginContact(other, contact, fromListener);
    auto* otherAsset = dynamic_cast<QVPObjectAsset*>(other);
    // Damage applies when either side has a destroy type.
    if (destroyType() != kDestroyNo || (otherAsset && otherAsset->destroyType() != kDestroyNo))
        applyContactDamage(this, other);
    b2Body* body = QVPObject::body();
    // Collision waking applies only to a static body touched by a character.
    if (other->hasTypeFlag(kCharacter) && body && body->GetType() == b2_staticBody &&
        wakeMode() == kCollisionBasedWakeup)
        wakeUp();
    if (collisionKind() == 0) return;
    // The one-way decision is made only for listener calls; a non-blocking contact records the
    // other's model id, so preSolve keeps disabling it.
    if (fromListener) {
        solid_ = blocksContact(other, localNormal(contact));
        if (!solid_) passThrough_.push_back(modelIdOf(*other));
    }
    const int own = typeFlags();
    // True for flags holding both the character and unit bits but not exactly kCharacter:
    // kCharacter | kUnit gives true, and kCharacter alone gives false.
    const bool partOfCharacter = own != kCharacter && (own & kCharacter) && (own & kUnit);
    if ((partOfCharacter && other->hasTypeFlag(kCharacter) && other->hasTypeFlag(kUnit)) ||
        (other->hasTypeFlag(kUnit) && (own & kCharacter)))
        setJointedCharactersOnGround(body, true);
}

engine::Vec2 QVPObjectAssetUnit::localNormal(b2Contact* contact) const {
    b2Body* body = QVPObject::body();
    // A contact without points (a sensor's) has no normal: the world manifold would stay unset.
    if (!contact || !body || contact->GetManifold()->pointCount == 0) return engine::Vec2::ZERO;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    b2Vec2 n = manifold.normal;
    // Box2D's manifold normal points from body A to body B; flipping it when this unit is B makes
    // it point from this unit to the other.
    if (contact->GetFixtureB()->GetBody() == body) n = -n;
    const b2Vec2 local = b2MulT(body->GetTransform().q, n);
    return {local.x, local.y};
}

bool QVPObjectAssetUnit::blocksContact(QVPObject* other, const engine::Vec2& direction) const {
    auto polygon = collisionPolygonOf(this);
    // Without a polygon on either side, the contact blocks.
    if (!polygon || !collisionPolygonOf(other)) return true;
    engine::Vec2 v = polygon->getOneWayCollisionVector();
    if (std::fabs(v.x) <= kVectorEpsilon) v.x = 0.0f;
    if (std::fabs(v.y) <= kVectorEpsilon) v.y = 0.0f;
    // A zero vector means no one-way rule, so the contact blocks.
    if (v.x == 0.0f && v.y == 0.0f) return true;
    // With one-way vector (0, 1), a normal of (0, 1) gives dot 1 and blocks, (0, −1) gives −1 and
    // passes, and (1, 0) gives 0 and passes too. Without a normal and without both bodies, from
    // stays zero and the contact passes.
    engine::Vec2 from = direction;
    if (from.x == 0.0f && from.y == 0.0f) {
        const b2Body* body = QVPObject::body();
        const b2Body* otherBody = other ? other->body() : nullptr;
        if (body && otherBody) {
            const b2Vec2 local = b2MulT(body->GetTransform().q, otherBody->GetLinearVelocity());
            from = -engine::Vec2(local.x, local.y).getNormalized();
        }
    }
    // Within a quarter turn either side of the one-way vector, on every side of the circle.
    return from.dot(v) > 0.0f;
}

void QVPObjectAssetUnit::applyLogic(QVPObject* other, b2Contact* contact) {
    // Restores blocking and removes only the first entry for the other's id, so a duplicated entry
    // needs another call.
    solid_ = true;
    if (contact) contact->SetEnabled(true);
    if (!other) return;
    auto found = std::find(passThrough_.begin(), passThrough_.end(), modelIdOf(*other));
    if (found != passThrough_.end()) passThrough_.erase(found);
    if (collisionKind() != 0 && other->hasTypeFlag(kUnit) && hasTypeFlag(kCharacter))
        setJointedCharactersOnGround(QVPObject::body(), false);
}

void QVPObjectAssetUnit::preSolve(QVPObject* other, b2Contact* contact, const b2Manifold* oldManifold) {
    (void)oldManifold;
    if (!other || !contact) return;
    // Box2D re-enables contacts on every step, so a listed contact has to be disabled in every
    // preSolve.
    if (std::find(passThrough_.begin(), passThrough_.end(), modelIdOf(*other)) != passThrough_.end())
        contact->SetEnabled(false);
    // A unit moving with its parent never collides with that parent.
    if ((followsNode() || isLinearMovement()) && other == getParent()) contact->SetEnabled(false);
}

// ---- State and looks --------------------------------------------------------

void QVPObjectAssetUnit::setState(int newState) {
    QVPObjectAsset::setState(newState);
    if (newState == kDying) {
        detach(idleNode_);
        // A unit without a death animation goes straight to removal.
        if (!deathNode_) {
            setState(kRemoved);
            return;
        }
        // The death node is added under the unit only once, at the unit's depth.
        if (!deathNode_->getParent()) addChild(deathNode_, static_cast<int>(zDepth()));
        deathNode_->play();
        auto unit = unitModel();
        if (auto sound = unit ? unit->getDeathSound() : nullptr) {
            auto* once = new QVSound(sound, QVSound::kOwnerWorld);
            // The one-shot sound releases itself when it is done.
            once->setAutoRelease(true);
            once->play(false, false);
        }
        // Reapplying visibility makes setVisible switch to the death node.
        setVisible(isVisible());
    } else if (newState == kRemoved) {
        // Removal unregisters a spawner, detaches the death node and stops the wake sound.
        if (isCharacterPart()) QVPInputController::getInstance()->unregisterUnit(this);
        detach(deathNode_);
        if (wakeUpSound_) wakeUpSound_->stop();
    }
}

void QVPObjectAssetUnit::onDeathAnimationEnd() {
    // Applies only when the unit is still dying, so an end arriving after another state change is
    // ignored.
    if (state() == kDying) setState(kRemoved);
}

void QVPObjectAssetUnit::showNodes(bool idle, bool death) {
    if (idleNode_ && idleNode_->isVisible() != idle) idleNode_->setVisible(idle);
    if (deathNode_ && deathNode_->isVisible() != death) deathNode_->setVisible(death);
}

void QVPObjectAssetUnit::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    if (!visible && hasTypeFlag(kSpawnedCopy) && state() != kRemoved) {
        // Spawned copies vanish once they leave the screen.
        setState(kRemoved);
    }
    // A current state animation hides both of the unit's own nodes.
    if (!visible || currentStateAnimation()) {
        showNodes(false, false);
    } else if (state() == kDying) {
        showNodes(false, true);
    } else {
        // The idle node shows unless the unit is removed or is a spawner.
        showNodes(state() != kRemoved && !isCharacterPart(), false);
    }
}

void QVPObjectAssetUnit::setTypeFlags(int flags) {
    QVPObjectAsset::setTypeFlags(flags);
    // Units nested in a spawned copy's idle animation stop being spawners, so a copy makes no
    // copies of its own.
    if (!(flags & kSpawnedCopy) || !idleNode_) return;
    for (const auto& [model, node] : idleNode_->objectMap())
        if (auto* unit = dynamic_cast<QVPObjectAssetUnit*>(node)) unit->setCharacterPart(false);
}

void QVPObjectAssetUnit::setAlpha(float alpha) {
    QVPObjectAsset::setAlpha(alpha);
    auto unit = unitModel();
    // Model opacity 0.8 and alpha 0.5 give 0.4 on both nodes.
    const float opacity = (unit ? unit->getOpacityAt(0.0f, 0) : 1.0f) * alpha;
    if (idleNode_) idleNode_->setAlpha(opacity);
    if (deathNode_) deathNode_->setAlpha(opacity);
}

engine::Rect QVPObjectAssetUnit::worldRect() const {
    const engine::Vec2 at = worldLayerPosition();
    // The local rect is centred on the unit, so adding its world-layer position centres the box on
    // the unit in the layer.
    return {localRect_.origin.x + at.x, localRect_.origin.y + at.y, localRect_.size.width, localRect_.size.height};
}

void QVPObjectAssetUnit::updateRect() {
    if (!idleNode_) {
        localRect_ = engine::Rect::ZERO;
        return;
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Scales multiply up the parent chain, stopping below the world layer: a unit at scale 2
    // inside a parent at 0.5 gives 1. fabs keeps mirrored nodes' sizes positive.
    for (const engine::Node* node = this; node && node != worldLayer(); node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    const engine::Rect box = idleNode_->getBoundingBox();
    const float w = std::fabs(box.size.width * scaleX);
    const float h = std::fabs(box.size.height * scaleY);
    localRect_ = {-w * 0.5f, -h * 0.5f, w, h};
}
