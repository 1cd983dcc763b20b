/*
 * Builds one Bullet rigid body for a 3D asset entity and ties it to the component system.
 * attachToCompound reads the model's settings, and onInit builds the body and adds it to the
 * entity's physics world. From then on the body reads and writes the entity node through this
 * component, which acts as its motion state. Setters that change the type, group or filter take
 * the body out of the world and add it again, so Bullet sees the new flags and filter. Contacts
 * arrive through onContact during a step and are settled in the update that follows, which turns
 * them into "Collide" signals; brain events are announced on the model's event ports.
 */
#include "components/QVComponentPhysics3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdlib>

#include "app/QVMath3D.h"
#include "components/QVComponentCollision.h"
#include "components/buildCollisionShape.h"
#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelMesh.h"
#include "world3d/QVCompound.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"

namespace {

constexpr float kBodyToNodeScale = 50.0f;

// Collision filter bits: a dynamic body belongs to groups 1 and 8, a still one to 2 and 8; the
// default masks apply when the affected-asset filter gives no mask of its own.
constexpr int kDynamicBodyGroup = 1 | 8;
constexpr int kDynamicBodyDefaultMask = 1 | 2 | 4;
constexpr int kStillBodyGroup = 2 | 8;
constexpr int kStillBodyDefaultMask = 1;
// ORed into every mask by bodyMask, so even a mask of 0 keeps this bit.
constexpr int kBodySensorBit = 4;

constexpr int kStaticBodyFlags = btCollisionObject::CF_STATIC_OBJECT;
// A kinematic body carries the static bit too; setEnabled clears both bits together before giving
// a body back the flags of its type.
constexpr int kKinematicBodyFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

// Type names compared with objectType_; kBodyTypeNone also names an unknown collision group in
// collisionGroupName.
const char* const kBodyTypeNone = "kNone";
const char* const kBodyTypeUnknown = "kUnknown";
const char* const kBodyTypeDynamic = "kDynamic";
const char* const kBodyTypeKinematic = "kKinematic";

// Components are copied with no scaling; only positions in the motion state are scaled.
btVector3 bodyVector(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
engine::Vec3 nodeVector(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct BodyGroupKind {
    const char* name;
    std::int32_t group;
    int bit;
};

// Each entity kind: its group id as held in collisionGroup_ and the filter bit it adds to a group
// or a mask.
constexpr BodyGroupKind kBodyGroupKinds[] = {
    {"kEnemy", -1, 16}, {"kPlatform", -2, 32}, {"kCoin", -3, 64}, {"kCharacter", -4, 128}};

// Bit of a kind's group id, 0 for any id not in the table: -3 gives 64, and 0 gives 0.
int bodyKindBit(std::int32_t kind) {
    for (const BodyGroupKind& entry : kBodyGroupKinds)
        if (entry.group == kind) return entry.bit;
    return 0;
}

}  // namespace

QVComponentPhysics3D::QVComponentPhysics3D() {
    // Scripts reach the body through a twin of its own class; its slot holds the component as every component's does.
    createJsObject(QVScriptClassId::ComponentPhysics3D, static_cast<QVComponent*>(this));
    // The shape and the body carry this owner as their user pointer, so contacts lead back to this
    // component.
    bodyOwner_.physics = this;
    // Calls the base directly: the override would return at once, since no body exists yet.
    QVComponent::setEnabled(true);
}

QVComponentPhysics3D::~QVComponentPhysics3D() {
    // Each entity still in contacts_ holds a removal listener that captures this, so each listener
    // is dropped before the component goes.
    for (auto& [entity, points] : contacts_) entity->removeListeners(this);
    if (rigidBody_ && entity_ && world()) {
        // Joints made by linkers on this entity are released before the body they hold leaves the
        // world.
        for (QVEntityLinkerCc* linker : QVEntityLinkerCc::findLinkersOf(entity_)) {
            linker->releaseJoint();
            linker->markRemoved();
        }
        removeBodyFromWorld();
    }
    // The shape is freed only after the body that points at it.
    delete rigidBody_;
    rigidBody_ = nullptr;
    if (shape_) deleteCollisionShape(shape_);
    // Each registered callback is told with true that it is gone, as happens for a replaced or
    // removed one.
    for (auto& [name, callback] : brainEventCallbacks_)
        if (callback) callback(true);
}

btDiscreteDynamicsWorld* QVComponentPhysics3D::world() const { return entity_ ? entity_->getPhysicsWorld() : nullptr; }

// --- Life cycle ---

void QVComponentPhysics3D::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    // Set before the model check, so the entity is known even when the model is not a physics
    // model.
    entity_ = getEntityAsset();
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    if (!physics) return;
    // The model's "Object Type" is read only while the type is still unknown, so a type given
    // earlier by setType is kept; a missing or non-string attribute means no body.
    if (objectType_ == kBodyTypeUnknown) {
        const auto* type = dynamic_cast<const QVAttributeString*>(attribute("Object Type"));
        objectType_ = type ? type->value() : kBodyTypeNone;
    }
    physicsOn_ = objectType_ != kBodyTypeNone;
    shapeType_ = physics->collisionShape();
    const QVBaseAttribute* mesh = attribute("Collision Mesh");
    // Null when the attribute is missing or refers to something other than a mesh.
    collisionMesh_ = mesh ? modelKindCast<QVBaseModelMesh>(mesh->referencedModel()) : nullptr;
    mass_ = physics->mass();
    shapePosition_ = physics->position();
    shapeRotation_ = quaternionFromEuler(physics->rotation());
    shapeScale_ = physics->scale();
    if (auto asset = componentAsset(this)) collisionGroup_ = asset->getCollisionGroupId();
    affectedAsset_ = QVComponentCollision::filterFromText(affectedAssetText());
}

void QVComponentPhysics3D::onInit() {
    // Marked first: from now on setPhysics builds or adds the body itself.
    initialised_ = true;
    if (!physicsOn_) return;
    createBody();
    // Creation fails without a world, a physics model or a shape; physics is then reported off.
    if (!rigidBody_) physicsOn_ = false;
}

void QVComponentPhysics3D::onStart() { setCreated(true); }

void QVComponentPhysics3D::update(float) {
    // onContact puts each entity touched in the last step into touchedEntities_; any contact whose
    // entity was not touched since the previous update has ended, and one Collide false covers
    // them all.
    if (!contacts_.empty()) {
        std::vector<QVEntityAssetCc*> ended;
        for (const auto& [entity, points] : contacts_)
            if (!touchedEntities_.contains(entity)) ended.push_back(entity);
        for (QVEntityAssetCc* entity : ended) {
            contacts_.erase(entity);
            entity->removeListeners(this);
        }
        if (!ended.empty()) emitCollide(false);
    }
    // Cleared on every update, so a contact survives only while each step reports it again.
    touchedEntities_.clear();
}

// Enabling gives the body back the flags of its type: a kinematic body stays kinematic.
void QVComponentPhysics3D::setEnabled(bool enabled) {
    // Without a body nothing changes, not even the component's own enabled state.
    if (enabled == isEnabled() || !rigidBody_) return;
    QVComponent::setEnabled(enabled);
    const int flags = rigidBody_->getCollisionFlags();
    // Disabling marks the body kinematic so the simulation stops moving it, and setWorldTransform
    // ignores writes while disabled.
    if (!enabled) rigidBody_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    else rigidBody_->setCollisionFlags((flags & ~kKinematicBodyFlags) | collisionFlagsOfType());
}

// Called after the enabled state has changed: an enabled kinematic body gets the kinematic flags,
// a disabled one only the static flag; dynamic gives 0 and every other type static.
int QVComponentPhysics3D::collisionFlagsOfType() const {
    if (objectType_ == kBodyTypeDynamic) return 0;
    if (objectType_ == kBodyTypeKinematic) return isEnabled() ? kKinematicBodyFlags : kStaticBodyFlags;
    return kStaticBodyFlags;
}

// --- Motion state ---

void QVComponentPhysics3D::getWorldTransform(btTransform& transform) const {
    // Bullet reads this when the body is built and, for awake kinematic bodies, at every step, so
    // the node leads such a body.
    transform = entity_ ? entity_->getPhysicsTransform(false) : btTransform::getIdentity();
}

void QVComponentPhysics3D::setWorldTransform(const btTransform& transform) {
    // Writes from Bullet are dropped while disabled or without an entity, leaving the node where
    // it is.
    if (!isEnabled() || !entity_) return;
    // Example: a body origin of (0.1, 2, 0) puts the node at (5, 100, 0).
    entity_->setPosition3D(nodeVector(transform.getOrigin() * kBodyToNodeScale));
    const btQuaternion q = transform.getRotation();
    entity_->setRotationQuat(engine::Quaternion(q.x(), q.y(), q.z(), q.w()));
}

// --- The body ---

btCollisionShape* QVComponentPhysics3D::buildShape() const {
    if (!entity_) return nullptr;
    engine::Vec3 translation;
    engine::Quaternion rotation;
    engine::Vec3 scale;
    // Only the scale of this decomposition is used, so the shape follows the entity's world scale,
    // parents included.
    decomposeMat4(entity_->getNodeToWorldTransform(), &translation, &rotation, &scale);
    const QVScreenScene3D* scene = entity_->scene();
    // A scene model in 2D mode asks for a flat shape.
    const bool flat = scene && scene->getModel() && scene->getModel()->get2DMode();
    return buildCollisionShape(shapePosition_, shapeRotation_, shapeScale_, shapeType_, collisionMesh_, scale, flat);
}

void QVComponentPhysics3D::createBody() {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    // Builds once: an existing body, a missing world or a non-physics model stops here.
    if (!world() || !physics || rigidBody_) return;
    shape_ = buildShape();
    if (!shape_) return;
    shape_->setUserPointer(&bodyOwner_);
    // Only a dynamic body gets its mass and inertia; other types are built with mass 0 and no
    // inertia, which Bullet treats as immovable.
    const float bodyMass = objectType_ == kBodyTypeDynamic ? mass_ : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (objectType_ == kBodyTypeDynamic) shape_->calculateLocalInertia(bodyMass, inertia);
    // This component is the motion state, so the constructor takes the start transform from
    // getWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(bodyMass, this, shape_, inertia);
    // Damping set before the body existed is used here.
    info.m_linearDamping = linearDamping_;
    info.m_angularDamping = angularDamping_;
    info.m_friction = physics->friction();
    info.m_restitution = physics->restitution();
    rigidBody_ = new btRigidBody(info);
    rigidBody_->setUserPointer(&bodyOwner_);
    rigidBody_->setLinearFactor(bodyVector(physics->positionFactor()));
    rigidBody_->setAngularFactor(bodyVector(physics->rotationFactor()));
    addBodyToWorld();
}

void QVComponentPhysics3D::addBodyToWorld() {
    btDiscreteDynamicsWorld* physicsWorld = world();
    // Returns without a world, a body, physics on or a type, or when already added, so calling it
    // twice adds the body once.
    if (!physicsWorld || !rigidBody_ || !physicsOn_ || objectType_ == kBodyTypeNone || inWorld_) return;
    const btVector3 zero(0, 0, 0);
    if (objectType_ == kBodyTypeDynamic) {
        btVector3 inertia(0, 0, 0);
        // Mass and inertia are recomputed from mass_ on each add, so a mass set while the body had
        // another type takes effect here.
        if (rigidBody_->getCollisionShape()) rigidBody_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        rigidBody_->setMassProps(mass_, inertia);
        // Clears static and kinematic bits a former type may have left.
        rigidBody_->setCollisionFlags(0);
        auto physics = modelCast<QVModelComponentPhysics3D>(model());
        // A model marked always active never sleeps; otherwise the body is woken and may sleep
        // later.
        rigidBody_->forceActivationState(physics && physics->alwaysActive() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        moveUnderScene();
    } else if (objectType_ == kBodyTypeKinematic) {
        // Kept awake because Bullet reads a kinematic body's transform only while it is not
        // sleeping.
        rigidBody_->setActivationState(DISABLE_DEACTIVATION);
        rigidBody_->setMassProps(0.0f, zero);
        // A disabled kinematic body enters the world as static only.
        rigidBody_->setCollisionFlags(isEnabled() ? kKinematicBodyFlags : kStaticBodyFlags);
    } else {
        rigidBody_->forceActivationState(ACTIVE_TAG);
        rigidBody_->setMassProps(0.0f, zero);
        rigidBody_->setCollisionFlags(kStaticBodyFlags);
    }
    rigidBody_->updateInertiaTensor();
    physicsWorld->addRigidBody(rigidBody_, bodyGroup(), bodyMask());
    // Wakes the body without forcing, so a body with deactivation disabled keeps that state.
    rigidBody_->activate(false);
    inWorld_ = true;
}

void QVComponentPhysics3D::removeBodyFromWorld() {
    if (!inWorld_) return;
    // Cleared even when the world is gone, so a later add starts afresh.
    inWorld_ = false;
    if (btDiscreteDynamicsWorld* physicsWorld = world()) physicsWorld->removeRigidBody(rigidBody_);
}

// Adding again takes the world's gravity and the group and mask of now.
void QVComponentPhysics3D::readdBody() {
    if (!world() || !rigidBody_) return;
    removeBodyFromWorld();
    addBodyToWorld();
}

// A dynamic body moves in world space, so its entity hangs under the scene, keeping its place.
void QVComponentPhysics3D::moveUnderScene() {
    // Nothing happens when the entity has no scene or parent or already sits directly under the
    // scene.
    QVScreenScene3D* scene = entity_->scene();
    engine::Node* parent = entity_->getParent();
    if (!scene || !parent || parent == scene) return;
    // The world placement is taken before detaching, while the old parent still applies.
    const engine::Mat4 placement = entity_->getNodeToWorldTransform();
    // Retained so that leaving its parent does not free the entity before the scene takes it.
    entity_->retain();
    entity_->removeFromParentAndCleanup(false);
    scene->addChild(entity_);
    engine::Vec3 translation;
    engine::Quaternion rotation;
    engine::Vec3 scale;
    // The world values are applied as local values under the scene.
    decomposeMat4(placement, &translation, &rotation, &scale);
    entity_->setPosition3D(translation);
    entity_->setRotationQuat(rotation);
    entity_->setScaleX(scale.x);
    entity_->setScaleY(scale.y);
    entity_->setScaleZ(scale.z);
    entity_->release();
}

int QVComponentPhysics3D::bodyGroup() const {
    // Example: a dynamic body of group -2 gets 1|8|32 = 41; a still body with no known group gets
    // 2|8 = 10.
    return (objectType_ == kBodyTypeDynamic ? kDynamicBodyGroup : kStillBodyGroup) | bodyKindBit(collisionGroup_);
}

int QVComponentPhysics3D::bodyMask() const {
    // Traced for a dynamic body: filter 0 matches no branch and keeps 1|2|4 = 7; kNoAffectedAsset
    // gives 0, then 4; -5 gives 2|8|4 = 14; -1 gives 16|4 = 20; an unknown negative id, or an
    // asset id with no mask, falls back to 7.
    const int fallback = objectType_ == kBodyTypeDynamic ? kDynamicBodyDefaultMask : kStillBodyDefaultMask;
    int mask = fallback;
    if (affectedAsset_ == kNoAffectedAsset) mask = 0;
    else if (affectedAsset_ == -5) mask = 2 | 8;
    else if (affectedAsset_ < 0) mask = bodyKindBit(affectedAsset_) ? bodyKindBit(affectedAsset_) : fallback;
    else if (affectedAsset_ > 0) mask = QVComponentCollision::assetBodyMask(affectedAsset_) ? QVComponentCollision::assetBodyMask(affectedAsset_) : fallback;
    return mask | kBodySensorBit;
}

void QVComponentPhysics3D::setType(const std::string& type) {
    // Saved even when unchanged, so a later setPhysics(true) returns to this type.
    savedObjectType_ = type;
    if (type == objectType_) return;
    objectType_ = type;
    // Asks for physics on unless the type is kNone; with physics already on, a kNone type leaves
    // the flag on, and the re-add then keeps the body out of the world.
    setPhysics(type != kBodyTypeNone || physicsOn_);
    // Re-adding applies the new type's mass, flags and group.
    readdBody();
}

// Off keeps the type to come back to; on restores it, and the body enters the world once.
void QVComponentPhysics3D::setPhysics(bool on) {
    // Without a world nothing changes, not even the flag.
    if (on == physicsOn_ || !world()) return;
    physicsOn_ = on;
    // Example: a dynamic body switched off saves kDynamic and becomes kNone; switched on again, it
    // returns to kDynamic before the body is added.
    if (objectType_ != kBodyTypeUnknown) {
        if (on && savedObjectType_ != kBodyTypeUnknown && savedObjectType_ != objectType_) objectType_ = savedObjectType_;
        if (!on) {
            savedObjectType_ = objectType_;
            objectType_ = kBodyTypeNone;
        }
    }
    // Before onInit only the flags change, and onInit builds the body from them.
    if (!initialised_) return;
    if (on) {
        if (rigidBody_) addBodyToWorld();
        else createBody();
        // If no body could be built, physics stays off.
        if (!rigidBody_) physicsOn_ = false;
    } else {
        removeBodyFromWorld();
    }
}

void QVComponentPhysics3D::rebuildShape() {
    if (!rigidBody_) return;
    // The old shape is kept until the body holds the new one, so the body never refers to a freed
    // shape.
    btCollisionShape* old = shape_;
    shape_ = buildShape();
    if (shape_) {
        shape_->setUserPointer(&bodyOwner_);
        // Only a dynamic body's mass properties depend on the shape.
        if (objectType_ == kBodyTypeDynamic) {
            btVector3 inertia(0, 0, 0);
            shape_->calculateLocalInertia(mass_, inertia);
            rigidBody_->setMassProps(mass_, inertia);
        }
    } else {
        // With no shape, physics is switched off through setPhysics and the body is given a null
        // shape.
        setPhysics(false);
    }
    rigidBody_->setCollisionShape(shape_);
    if (old) deleteCollisionShape(old);
}

void QVComponentPhysics3D::setMass(float mass) {
    // Negative values and NaN both fail the test and become 0.
    if (!(mass > 0.0f)) mass = 0.0f;
    if (mass == mass_) return;
    mass_ = mass;
    // Bodies of other types keep mass 0; mass_ is applied when the body is next added as dynamic.
    if (!rigidBody_ || objectType_ != kBodyTypeDynamic || !shape_) return;
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(mass_, inertia);
    rigidBody_->setMassProps(mass_, inertia);
}

void QVComponentPhysics3D::setMesh(const std::string& name) {
    // The first mesh model with that exact name is taken, and no match leaves the mesh as it was;
    // the shape is not rebuilt here, so rebuildShape must follow for the mesh to take effect.
    for (const auto& mesh : QVModelController::shared()->getModels<QVModelMesh>()) {
        if (mesh->name() != name) continue;
        collisionMesh_ = mesh;
        return;
    }
}

void QVComponentPhysics3D::syncBodyTransform() {
    if (!rigidBody_) return;
    btTransform transform;
    // Pushes the node's current placement into the body, for a node moved outside the simulation.
    getWorldTransform(transform);
    rigidBody_->setWorldTransform(transform);
    // The motion state is this component, so this also writes the node back unless the component
    // is disabled.
    if (btMotionState* state = rigidBody_->getMotionState()) state->setWorldTransform(transform);
}

void QVComponentPhysics3D::activateBody() {
    if (rigidBody_) rigidBody_->activate(true);
}

// --- Motion ---

engine::Vec3 QVComponentPhysics3D::linearVelocity() const {
    return rigidBody_ ? nodeVector(rigidBody_->getLinearVelocity()) : engine::Vec3();
}

void QVComponentPhysics3D::setLinearVelocity(const engine::Vec3& velocity) {
    if (!rigidBody_) return;
    // Wakes a sleeping body so the new velocity takes effect; velocities, unlike positions, pass
    // unscaled.
    rigidBody_->activate(false);
    rigidBody_->setLinearVelocity(bodyVector(velocity));
}

engine::Vec3 QVComponentPhysics3D::angularVelocity() const {
    return rigidBody_ ? nodeVector(rigidBody_->getAngularVelocity()) : engine::Vec3();
}

void QVComponentPhysics3D::setAngularVelocity(const engine::Vec3& velocity) {
    if (!rigidBody_) return;
    rigidBody_->activate(false);
    rigidBody_->setAngularVelocity(bodyVector(velocity));
}

void QVComponentPhysics3D::clearVelocities() {
    if (!rigidBody_) return;
    // Neither wakes the body nor takes it out of the world.
    rigidBody_->setLinearVelocity(btVector3(0, 0, 0));
    rigidBody_->setAngularVelocity(btVector3(0, 0, 0));
    rigidBody_->clearForces();
}

engine::Vec3 QVComponentPhysics3D::linearFactor() const {
    return rigidBody_ ? nodeVector(rigidBody_->getLinearFactor()) : engine::Vec3();
}

void QVComponentPhysics3D::setLinearFactor(const engine::Vec3& factor) {
    if (rigidBody_) rigidBody_->setLinearFactor(bodyVector(factor));
}

engine::Vec3 QVComponentPhysics3D::angularFactor() const {
    return rigidBody_ ? nodeVector(rigidBody_->getAngularFactor()) : engine::Vec3();
}

void QVComponentPhysics3D::setAngularFactor(const engine::Vec3& factor) {
    if (rigidBody_) rigidBody_->setAngularFactor(bodyVector(factor));
}

engine::Vec3 QVComponentPhysics3D::gravity() const { return rigidBody_ ? nodeVector(rigidBody_->getGravity()) : engine::Vec3(); }

void QVComponentPhysics3D::setGravity(const engine::Vec3& gravity) {
    if (rigidBody_) rigidBody_->setGravity(bodyVector(gravity));
}

void QVComponentPhysics3D::setLinearDamping(float damping) {
    // Clamped to 0..1 and stored even without a body, so 1.5 becomes 1; createBody uses the stored
    // values.
    linearDamping_ = std::clamp(damping, 0.0f, 1.0f);
    if (rigidBody_) rigidBody_->setDamping(linearDamping_, angularDamping_);
}

void QVComponentPhysics3D::setAngularDamping(float damping) {
    angularDamping_ = std::clamp(damping, 0.0f, 1.0f);
    if (rigidBody_) rigidBody_->setDamping(linearDamping_, angularDamping_);
}

// 0 without a body, though the model's friction is given to the body when it is built.
float QVComponentPhysics3D::friction() const { return rigidBody_ ? rigidBody_->getFriction() : 0.0f; }

void QVComponentPhysics3D::setFriction(float friction) {
    if (rigidBody_) rigidBody_->setFriction(friction);
}

float QVComponentPhysics3D::restitution() const { return rigidBody_ ? rigidBody_->getRestitution() : 0.0f; }

void QVComponentPhysics3D::setRestitution(float restitution) {
    if (rigidBody_) rigidBody_->setRestitution(restitution);
}

// --- Groups and filters ---

std::string QVComponentPhysics3D::collisionGroupName() const {
    // An id not in the table gives "kNone".
    for (const BodyGroupKind& entry : kBodyGroupKinds)
        if (entry.group == collisionGroup_) return entry.name;
    return kBodyTypeNone;
}

void QVComponentPhysics3D::setCollisionGroup(const std::string& name) {
    std::int32_t group = 0;
    // An unknown name gives group 0 and "kCoin" gives -3; a change re-adds the body with the new
    // group bit.
    for (const BodyGroupKind& entry : kBodyGroupKinds)
        if (entry.name == name) group = entry.group;
    if (group == collisionGroup_) return;
    collisionGroup_ = group;
    readdBody();
}

std::string QVComponentPhysics3D::affectedAssetName() const {
    return QVComponentCollision::kindNameOfFilter(affectedAsset_);
}

std::shared_ptr<QVModelAsset> QVComponentPhysics3D::affectedAssetModel() const {
    return QVComponentCollision::assetOfFilter(affectedAsset_);
}

void QVComponentPhysics3D::setAffectedAsset(const std::string& name) {
    // A change re-adds the body so its mask is worked out again.
    const std::int32_t filter = QVComponentCollision::filterOfKindName(name);
    if (filter == affectedAsset_) return;
    affectedAsset_ = filter;
    readdBody();
}

void QVComponentPhysics3D::setAffectedAssetModel(const std::shared_ptr<QVModelAsset>& asset) {
    // A null asset means no affected asset; otherwise the asset's id is the filter.
    const std::int32_t filter = asset ? static_cast<std::int32_t>(asset->id()) : kNoAffectedAsset;
    if (filter == affectedAsset_) return;
    affectedAsset_ = filter;
    readdBody();
}

std::string QVComponentPhysics3D::affectedAssetText() const {
    const auto* text = dynamic_cast<const QVAttributeString*>(attribute("Affected Asset"));
    return text ? text->value() : std::string();
}

bool QVComponentPhysics3D::frictionCutoff() const {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    return physics && physics->frictionCutoff();
}

void QVComponentPhysics3D::setFrictionCutoff(bool cutoff) {
    if (auto physics = modelCast<QVModelComponentPhysics3D>(model())) physics->setFrictionCutoff(cutoff);
}

void QVComponentPhysics3D::setCreated(bool created) {
    // Without an entity the "Created" port is not signalled.
    if (!entity_) return;
    if (QVBaseAttribute* port = modelAttribute("Created")) emitBool(port, created);
}

// --- Contacts ---

void QVComponentPhysics3D::onContact(const QVPhysicsOwner& other, btPersistentManifold* manifold) {
    // A manifold without contact points, or an object that is not a physics component, is ignored.
    if (!other.physics || !manifold || manifold->getNumContacts() == 0) return;
    std::vector<btManifoldPoint> points;
    points.reserve(static_cast<std::size_t>(manifold->getNumContacts()));
    // The points are copied so the stored ones stay as they were at this step.
    for (int i = 0; i < manifold->getNumContacts(); ++i) points.push_back(manifold->getContactPoint(i));
    QVEntityAssetCc* entity = other.physics->getEntityAsset();
    if (!entity) return;
    // Recorded first, so the next update keeps this contact.
    touchedEntities_.insert(entity);
    // With friction cutoff the first point's normal decides: |y| above 0.99, such as 0.995 on a
    // floor, keeps the model's friction, while a slope at 0.9 or a wall sets friction to 0.
    if (rigidBody_ && frictionCutoff()) {
        const bool flat = std::abs(points.front().m_normalWorldOnB.y()) > 0.99f;
        auto physics = modelCast<QVModelComponentPhysics3D>(model());
        rigidBody_->setFriction(flat && physics ? physics->friction() : 0.0f);
    }
    auto found = contacts_.find(entity);
    // A known entity only gets its points refreshed; Collide true is sent once for each new
    // contact.
    if (found != contacts_.end()) {
        found->second = std::move(points);
        return;
    }
    contacts_.emplace(entity, std::move(points));
    // The asset pointer is kept from here: by the time the listener runs, the
    // entity is being destroyed and is an asset no longer.
    entity->addRemovalListener(this, [this, entity](QVEntityCc*) { onContactEntityRemoved(entity); });
    emitCollide(true);
}

void QVComponentPhysics3D::onContactEntityRemoved(QVEntityAssetCc* entity) {
    touchedEntities_.erase(entity);
    // Collide false is sent only when the entity was still in contact.
    if (contacts_.erase(entity)) emitCollide(false);
}

bool QVComponentPhysics3D::isTouching(const QVEntityAssetCc* entity) const {
    // The cast serves only the key lookup; nothing is changed.
    return contacts_.contains(const_cast<QVEntityAssetCc*>(entity));
}

void QVComponentPhysics3D::emitCollide(bool touching) {
    if (QVBaseAttribute* port = modelAttribute("Collide")) emitBool(port, touching);
}

// --- Brain events ---

bool QVComponentPhysics3D::hasBrainEvents() const {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    return physics && !physics->brainEvents().empty();
}

std::shared_ptr<QVModelComponentBrainEvent> QVComponentPhysics3D::findBrainEventChild(
    const QVModelBrainEvent* event) const {
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    if (!physics || !event) return nullptr;
    for (const auto& child : physics->brainEvents())
        if (child->eventModel().get() == event) return child;
    return nullptr;
}

bool QVComponentPhysics3D::accepts(const QVModelComponentBrainEvent& child) const {
    // The callback registered under the child's name, if any, goes to the bus together with the
    // current event.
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
    announce(child, Announce::Flag, 0.0f, std::string());
}

void QVComponentPhysics3D::applyBrainEventNumber(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                                 float value) {
    announce(child, Announce::Number, value, std::string());
}

void QVComponentPhysics3D::applyBrainEventString(const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                                 const std::string& value) {
    announce(child, Announce::Text, 0.0f, value);
}

// A receiver that applies another event meanwhile cuts this event's remaining outputs.
void QVComponentPhysics3D::announce(const std::shared_ptr<QVModelComponentBrainEvent>& applied, Announce kind,
                                    float number, const std::string& text) {
    // Example: while event A is announced, a receiver applies B; B's call finds applying set and
    // marks the interruption, and on finishing it clears applying, so A's loop stops after that
    // port.
    brainEventInterrupted_ = applyingBrainEvent_;
    applyingBrainEvent_ = true;
    // Set before any output, so receivers already see the new event as current.
    currentBrainEvent_ = applied;
    auto physics = modelCast<QVModelComponentPhysics3D>(model());
    if (physics && entity_ && applied) {
        for (const auto& child : physics->brainEvents()) {
            // Each event child's port is found by the child's name; children without a port are
            // skipped.
            QVBaseAttribute* port = modelAttribute(child->name());
            if (!port) continue;
            const bool isApplied = child->id() == applied->id();
            // Without a compound, the port of an applied text event gets plain true.
            if (isApplied && kind == Announce::Number) emitNumber(port, number);
            else if (isApplied && kind == Announce::Text && compound()) compound()->emitString(this, port, text);
            else emitBool(port, isApplied);
            if (!applyingBrainEvent_ && brainEventInterrupted_) break;
        }
    }
    applyingBrainEvent_ = false;
}

void QVComponentPhysics3D::gotoBrainEvent(const QVModelBrainEvent* event) {
    // Applies without the acceptance rule; an event with no matching child does nothing.
    if (auto child = findBrainEventChild(event)) applyBrainEvent(child);
}

bool QVComponentPhysics3D::setEvent(const std::string& portName) {
    // Only a brain-event attribute works; other ports and unknown names answer false.
    const auto* port = dynamic_cast<const QVAttributeBrainEvent*>(modelAttribute(portName));
    if (!port) return false;
    auto child = findBrainEventChild(port->model().get());
    return child && setBrainEvent(child);
}

void QVComponentPhysics3D::addBrainEventCallback(const std::string& name, QVBrainEventBus::Callback callback) {
    auto found = brainEventCallbacks_.find(name);
    if (found == brainEventCallbacks_.end()) {
        brainEventCallbacks_.emplace(name, std::move(callback));
        return;
    }
    // The new callback is stored before the old one is told, so the old one no longer finds itself
    // in the map.
    QVBrainEventBus::Callback replaced = std::move(found->second);
    found->second = std::move(callback);
    if (replaced) replaced(true);
}

void QVComponentPhysics3D::removeBrainEventCallback(const std::string& name) {
    auto found = brainEventCallbacks_.find(name);
    if (found == brainEventCallbacks_.end()) return;
    QVBrainEventBus::Callback removed = std::move(found->second);
    // Erased before the call, so the removed callback no longer finds itself in the map.
    brainEventCallbacks_.erase(found);
    if (removed) removed(true);
}

void QVComponentPhysics3D::setBrainEventCallback(const std::string& name, QVBrainEventBus::Callback callback) {
    // An empty callback means removal.
    if (callback) addBrainEventCallback(name, std::move(callback));
    else removeBrainEventCallback(name);
}
