/*
 * Makes a sensor from a Bullet ghost object that reports touches on its "Collide" port without
 * pushing bodies. onInit builds the shape from the shape model and reads the "Affected Asset"
 * filter. setEnabled adds the ghost to the owner's physics world with a mask derived from that
 * filter, or removes it. onContact collects touches during a step, and update ends those not
 * renewed, emitting true for each new touch and false when touches end or a touched entity is
 * removed.
 */
#include "components/QVComponentCollision.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cstdlib>
#include <vector>

#include "app/QVMath3D.h"
#include "components/QVComponentPhysics3D.h"
#include "components/buildCollisionShape.h"
#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelMesh.h"
#include "world3d/QVCompound.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityGroundCc.h"
#include "world3d/path/QVLevelPathShapeCc.h"

namespace {

// Pairs a built-in filter, zero or below, with the collision mask it uses.
struct FilterKind {
    const char* name;
    std::int32_t filter;
    int mask;
};

// Non-positive filters are built-in kinds; positive filters are asset ids.
constexpr FilterKind kFilterKinds[] = {
    {"kAll", 0, 3},      {"kEnemy", -1, 16},     {"kPlatform", -2, 32},
    {"kCoin", -3, 64},   {"kCharacter", -4, 128}, {"kPath", -5, 10},
};

// Masks for a filter naming an asset: the aimed bit plus a static or dynamic body bit.
constexpr int kAimedMask = 8;
constexpr int kStaticBodyMask = 2;
constexpr int kDynamicBodyMask = 1;


// Only the scale of the owner's world transform is kept, so the ghost shape follows a scaled
// owner.
engine::Vec3 ownerScale(const engine::Node& owner) {
    engine::Vec3 translation;
    engine::Quaternion rotation;
    engine::Vec3 scale;
    decomposeMat4(owner.getNodeToWorldTransform(), &translation, &rotation, &scale);
    return scale;
}

// A body's entity, the ground, or the level path a section shape belongs to;
// none for another sensor's ghost.
QVEntityCc* touchedEntity(const QVPhysicsOwner& other) {
    if (other.physics) return other.physics->getEntityAsset();
    if (other.ground) return other.ground;
    if (other.pathShape) return dynamic_cast<QVEntityCc*>(other.pathShape->getParent());
    return nullptr;
}

}  // namespace

QVComponentCollision::QVComponentCollision() {
    // The ghost's user pointer points at this record, which lets a contact callback reach this
    // sensor.
    physicsOwner_.collision = this;
    // The slot holds the component as every component's twin does.
    createJsObject(QVScriptClassId::ComponentCollision, static_cast<QVComponent*>(this));
}

QVComponentCollision::~QVComponentCollision() {
    forgetListeners();
    if (!ghostObject_) return;
    // A nonzero mask means the ghost is in the world, so only then is it removed.
    if (btDiscreteDynamicsWorld* physics = world(); physics && collisionMask_) physics->removeCollisionObject(ghostObject_);
    deleteCollisionShape(ghostObject_->getCollisionShape());
    delete ghostObject_;
}

btDiscreteDynamicsWorld* QVComponentCollision::world() const { return owner_ ? owner_->getPhysicsWorld() : nullptr; }

void QVComponentCollision::onInit() {
    owner_ = getEntityAsset();
    auto shape = modelKindCast<QVModelComponentShape>(model());
    // Without an owner, a physics world or a shape model, no ghost is made.
    if (!owner_ || !world() || !shape) return;
    shapeType_ = shape->collisionShape();
    shapePosition_ = shape->position();
    const engine::Vec3 degrees = shape->rotation();
    shapeRotation_ = quaternionFromEuler(degrees);
    shapeScale_ = shape->scale();
    const QVBaseAttribute* mesh = attribute("Collision Mesh");
    collisionMesh_ = mesh ? modelKindCast<QVBaseModelMesh>(mesh->referencedModel()) : nullptr;
    const auto* filterText = dynamic_cast<const QVAttributeString*>(attribute("Affected Asset"));
    affectedAssetFilter_ = filterFromText(filterText ? filterText->value() : std::string());
    ghostObject_ = new btPairCachingGhostObject();
    ghostObject_->setCollisionShape(buildShape());
    // No contact response: the ghost reports overlaps but never pushes bodies.
    ghostObject_->setCollisionFlags(ghostObject_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghostObject_->setUserPointer(&physicsOwner_);
    const auto* enabled = model()->attributeAs<QVAttributeBool>("Enabled");
    // The ghost enters the world only through setEnabled, which also works out the mask.
    setEnabled(enabled && enabled->value());
}

std::int32_t QVComponentCollision::filterFromText(const std::string& text) {
    if (text == "kNone") return kNoFilter;
    // Other text is read as a decimal asset id. Text that is not a number gives 0, which
    // maskForFilter maps to kAll's mask 3.
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

int QVComponentCollision::assetBodyMask(std::int32_t assetId) {
    auto asset = assetOfFilter(assetId);
    auto body = asset ? asset->firstChildOfClass<QVModelComponentPhysics3D>() : nullptr;
    if (!body || !body->hasBody()) return 0;
    const int kind = body->objectType();
    // Example: objectType 1 or 3 gives 8 + 2 = 10, and any other type gives 8 + 1 = 9. No body
    // gives 0, which keeps the sensor out of the world.
    return kAimedMask + (kind == 1 || kind == 3 ? kStaticBodyMask : kDynamicBodyMask);
}

std::shared_ptr<QVModelAsset> QVComponentCollision::assetOfFilter(std::int32_t filter) {
    // Zero and negative filters name kinds, not assets.
    if (filter <= 0) return nullptr;
    return QVModelController::shared()->getKindOfModelById<QVModelAsset>(static_cast<std::uint32_t>(filter));
}

std::int32_t QVComponentCollision::filterOfKindName(const std::string& kindName) {
    for (const FilterKind& kind : kFilterKinds)
        if (kindName == kind.name) return kind.filter;
    return kNoFilter;
}

std::string QVComponentCollision::kindNameOfFilter(std::int32_t filter) {
    for (const FilterKind& kind : kFilterKinds)
        if (kind.filter == filter) return kind.name;
    return "kNone";
}

int QVComponentCollision::maskForFilter(std::int32_t filter) {
    // Positive values go through the asset's body, others through the kind table; an unknown value
    // gives 0.
    if (filter > 0) return assetBodyMask(filter);
    for (const FilterKind& kind : kFilterKinds)
        if (kind.filter == filter) return kind.mask;
    return 0;
}

btCollisionShape* QVComponentCollision::buildShape() const {
    return buildCollisionShape(shapePosition_, shapeRotation_, shapeScale_, shapeType_, collisionMesh_,
                               ownerScale(*owner_), false);
}

// --- Enabling ---

void QVComponentCollision::setEnabled(bool enabled) {
    // Without a world nothing changes, not even the flag.
    if (!world() || enabled == isEnabled()) return;
    if (ghostObject_ && ghostObject_->getCollisionShape()) {
        // When no mask can be found, the sensor stays disabled.
        if (enabled && !enterWorld()) return;
        if (!enabled) leaveWorld();
    }
    QVComponent::setEnabled(enabled);
}

bool QVComponentCollision::enterWorld() {
    const int mask = maskForFilter(affectedAssetFilter_);
    if (!mask) return false;
    placeGhost();
    world()->addCollisionObject(ghostObject_, kCollisionGroup, mask);
    collisionMask_ = mask;
    return true;
}

void QVComponentCollision::leaveWorld() {
    // The stored mask doubles as the in-world flag.
    if (collisionMask_) world()->removeCollisionObject(ghostObject_);
    collisionMask_ = 0;
}

void QVComponentCollision::placeGhost() {
    const auto collision = modelCast<QVModelComponentCollision>(model());
    // The ghost follows the owner's physics transform, with the model's fixedRotation passed on.
    ghostObject_->setWorldTransform(owner_->getPhysicsTransform(collision && collision->fixedRotation()));
}

void QVComponentCollision::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (port && model() && port == model()->attribute("Enabled")) setEnabled(value);
}

// --- Contacts ---

void QVComponentCollision::onContact(const QVPhysicsOwner& other) {
    if (!isEnabled()) return;
    QVEntityCc* entity = touchedEntity(other);
    if (!entity || entity == owner_) return;
    // insert fails for an entity already touching, so Collide true is sent once per new touch.
    if (touchingEntities_.insert(entity).second) {
        lastCollidedEntity_ = entity;
        entity->addRemovalListener(this, [this](QVEntityCc* gone) { onEntityRemoved(gone); });
        emitCollide(true);
    }
    // Any contact renews every current touch, not just this entity's.
    renewedEntities_ = touchingEntities_;
}

void QVComponentCollision::update(float) {
    if (!isEnabled()) {
        clearContacts();
        return;
    }
    // The ghost moves to the owner before touches are checked.
    if (ghostObject_) placeGhost();
    endTouches();
    // Cleared so that the next step's contacts must renew the touches again.
    renewedEntities_.clear();
}

// An empty renewed set means the last collision step met nothing: every touch ends at once.
void QVComponentCollision::endTouches() {
    std::vector<QVEntityCc*> ended;
    for (QVEntityCc* entity : touchingEntities_)
        if (!renewedEntities_.count(entity)) ended.push_back(entity);
    // touchingSetChanged_ lets a change caused only by a removal still emit false.
    if (ended.empty() && !touchingSetChanged_) return;
    for (QVEntityCc* entity : ended) {
        if (lastCollidedEntity_ == entity) lastCollidedEntity_ = nullptr;
        touchingEntities_.erase(entity);
        entity->removeListeners(this);
    }
    // A single false goes out even when other touches remain.
    emitCollide(false);
    touchingSetChanged_ = false;
}

void QVComponentCollision::onEntityRemoved(QVEntityCc* entity) {
    if (lastCollidedEntity_ == entity) lastCollidedEntity_ = nullptr;
    renewedEntities_.erase(entity);
    // The flag is set only when the entity was touching.
    if (touchingEntities_.erase(entity)) touchingSetChanged_ = true;
}

void QVComponentCollision::clearContacts() {
    // Only a disabled sensor drops its contacts.
    if (isEnabled()) return;
    forgetListeners();
    touchingEntities_.clear();
    renewedEntities_.clear();
    lastCollidedEntity_ = nullptr;
    touchingSetChanged_ = false;
}

void QVComponentCollision::forgetListeners() {
    for (QVEntityCc* entity : touchingEntities_) entity->removeListeners(this);
}

void QVComponentCollision::emitCollide(bool touching) {
    if (!compound() || !model()) return;
    if (QVBaseAttribute* port = model()->attribute("Collide")) compound()->emitBool(this, port, touching);
}

// --- Script operations ---

void QVComponentCollision::rebuildShape() {
    if (!ghostObject_) return;
    // The old shape is freed only after the ghost holds the new one.
    btCollisionShape* old = ghostObject_->getCollisionShape();
    const bool enabled = isEnabled();
    if (enabled) leaveWorld();
    ghostObject_->setCollisionShape(buildShape());
    // The ghost has already left the world, so only the component flag is turned off.
    if (enabled && ghostObject_->getCollisionShape() && !enterWorld()) QVComponent::setEnabled(false);
    deleteCollisionShape(old);
}

void QVComponentCollision::setMesh(const std::string& name) {
    for (const auto& mesh : QVModelController::shared()->getModels<QVModelMesh>()) {
        if (mesh->name() != name) continue;
        collisionMesh_ = mesh;
        // The first mesh with the name wins; the ghost keeps its shape until rebuildShape.
        return;
    }
}

void QVComponentCollision::setAffectedAssetType(const std::string& kindName) { changeFilter(filterOfKindName(kindName)); }

void QVComponentCollision::setAffectedAsset(const std::shared_ptr<QVModelAsset>& asset) {
    // A null asset sets kNoFilter.
    const std::int32_t filter = asset ? static_cast<std::int32_t>(asset->id()) : kNoFilter;
    changeFilter(filter);
}

// A new filter takes effect by leaving and entering the world again.
void QVComponentCollision::changeFilter(std::int32_t filter) {
    if (filter == affectedAssetFilter_) return;
    affectedAssetFilter_ = filter;
    if (!isEnabled()) return;
    // If the new filter gives no mask, the second call leaves the sensor disabled.
    setEnabled(false);
    setEnabled(true);
}

std::string QVComponentCollision::affectedAssetTypeName() const { return kindNameOfFilter(affectedAssetFilter_); }

std::shared_ptr<QVModelAsset> QVComponentCollision::affectedAssetModel() const {
    return assetOfFilter(affectedAssetFilter_);
}
