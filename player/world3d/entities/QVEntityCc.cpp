/*
 * Keeps a node in step with one entity model. The constructor registers the entity as a consumer
 * of the model, copies the model's position (times kWorldScale), rotation, scale and visibility,
 * and poses an animated model at time zero. Later, attributeChanged re-applies only the attribute
 * that changed, while update advances the animation clock and writes the base values plus the
 * animated offsets. On destruction, each removal listener is called once and every joined entity
 * drops its link. getPhysicsTransform turns the node's world matrix into a Bullet transform in
 * physics units.
 */
#include "world3d/entities/QVEntityCc.h"

#include <btBulletDynamicsCommon.h>

#include "app/QVMath3D.h"
#include "engine/math/AABB.h"
#include "engine/scene/Camera.h"
#include "world3d/QVWorldScriptContext.h"

namespace {

// A frame lasts 1/30 s in entity animations.
constexpr double kAnimationFrame = 1.0 / 30.0;

engine::Quaternion rotationOf(const engine::Vec3& degrees) {
    return quaternionFromEuler3f(degrees.x, degrees.y, degrees.z);
}

btVector3 toBullet(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

QVEntityCc::QVEntityCc(std::shared_ptr<QVModelEntity> model, QVScreenScene3D* scene)
    : QVBaseModelConsumer<QVModelEntity>(std::move(model)), QVJsObject(worldScriptContext()), scene_(scene) {
    const auto& entity = consumedModel();
    if (!entity) return;
    entity->addConsumer(this);
    applyModelTransform();
    animated_ = entity->isAnimated();
    // A dt of zero applies the animated pose at time 0 without moving the clock, so the first
    // frame already shows the animation's start.
    if (animated_) QVEntityCc::update(0.0f);
}

QVEntityCc::~QVEntityCc() {
    // Moved out first: a listener registered while these run is not called.
    std::multimap<const void*, RemovalListener> listeners;
    listeners.swap(removalListeners_);
    // Each listener gets the entity while its members are still intact; the map was swapped out,
    // so each one runs exactly once.
    for (auto& [owner, listener] : listeners) listener(this);
    // The other end of each joint forgets this entity.
    for (QVEntityCc* linked : linkedEntities_)
        if (linked != this) linked->linkedEntities_.remove(this);
}

void QVEntityCc::applyModelTransform() {
    const auto& entity = consumedModel();
    // Model units become node units, e.g. a model position (1, 2, 0) puts the node at (50, 100,
    // 0).
    setPosition3D(entity->position() * kWorldScale);
    setRotationQuat(rotationOf(entity->rotation()));
    const engine::Vec3 scale = entity->scale();
    setScaleX(scale.x);
    setScaleY(scale.y);
    setScaleZ(scale.z);
    setVisible(!entity->hidden());
}

void QVEntityCc::update(float dt) {
    // Nothing is written when advanceAnimation returns false, so the transform set from the model
    // stays as it is.
    if (advanceAnimation(dt, true)) applyAnimatedTransform(*this, animationTime_);
}

bool QVEntityCc::advanceAnimation(float dt, bool wrap) {
    const auto& entity = consumedModel();
    if (!animated_ || !entity) return false;
    animationTime_ += dt;
    // The duration counts frames, e.g. 60 frames give 60 × 1/30 = 2.0 s.
    const double duration = entity->duration() * kAnimationFrame;
    // At most one duration is subtracted per call: with a 2.0 s loop, a time of 2.1 s wraps to 0.1
    // s. Models that are not looped, or calls without wrap, let the clock run past the end.
    if (wrap && entity->looped() && static_cast<double>(animationTime_) >= duration)
        animationTime_ = static_cast<float>(static_cast<double>(animationTime_) - duration);
    return true;
}

void QVEntityCc::applyAnimatedTransform(engine::Node& node, float time) const {
    const auto& entity = consumedModel();
    // The animated offsets are added to the model's base values rather than replacing them.
    node.setPosition3D((entity->position() + entity->positionAt(time)) * kWorldScale);
    node.setRotationQuat(rotationOf(entity->rotation() + entity->rotationAt(time)));
    const engine::Vec3 scale = entity->scale() + entity->scaleAt(time);
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
    node.setScaleZ(scale.z);
}

// The change kind is ignored; only the attribute's name picks what is re-applied.
void QVEntityCc::attributeChanged(QVBaseAttribute* attribute, int) {
    const auto& entity = consumedModel();
    if (!attribute || !entity) return;
    const std::string& name = attribute->name();
    if (name == "Position") {
        setPosition3D(entity->position() * kWorldScale);
    } else if (name == "Rotation") {
        setRotationQuat(rotationOf(entity->rotation()));
    } else if (name == "Scale") {
        const engine::Vec3 scale = entity->scale();
        setScaleX(scale.x);
        setScaleY(scale.y);
        setScaleZ(scale.z);
    } else if (name == "Hidden") {
        setVisible(!entity->hidden());
    }
}

bool QVEntityCc::isInCameraFrustum(const engine::Camera* camera) const {
    if (!camera) return false;
    const engine::Vec3 at = getNodeToWorldTransform().getTranslation();
    // A box of zero size at the world origin of the node, so only that point is tested and the
    // entity's extent plays no part.
    const engine::AABB point(at, at);
    return camera->isVisibleInFrustum(&point);
}

void QVEntityCc::addLinkedEntity(QVEntityCc* entity) { linkedEntities_.push_back(entity); }

void QVEntityCc::removeLinkedEntity(QVEntityCc* entity) { linkedEntities_.remove(entity); }

void QVEntityCc::addRemovalListener(const void* owner, RemovalListener listener) {
    // The multimap keeps several listeners per owner; removeListeners drops all of an owner's at
    // once.
    removalListeners_.emplace(owner, std::move(listener));
}

void QVEntityCc::removeListeners(const void* owner) { removalListeners_.erase(owner); }

btTransform QVEntityCc::getPhysicsTransform(bool identityRotation) const {
    const engine::Mat4 world = getNodeToWorldTransform();
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    const engine::Vec3 scale(getScaleX(), getScaleY(), getScaleZ());
    // Normalising a column that a zero scale has flattened to zero would divide by zero, so such
    // nodes use their local rotation quaternion instead.
    if (!identityRotation && scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) {
        // Gram-Schmidt over the columns: scale and shear go, the rotation stays.
        btVector3 x(world.m[0], world.m[1], world.m[2]);
        btVector3 y(world.m[4], world.m[5], world.m[6]);
        btVector3 z(world.m[8], world.m[9], world.m[10]);
        x.normalize();
        y = (y - x * x.dot(y)).normalize();
        z = (z - x * x.dot(z) - y * y.dot(z)).normalize();
        // setValue takes rows, so the orthonormal x, y and z vectors become the basis columns.
        basis.setValue(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    } else if (!identityRotation) {
        const engine::Quaternion q = getRotationQuat();
        basis.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
    }
    // 0.02 is 1/kWorldScale, e.g. a world translation of (100, 0, 50) becomes (2, 0, 1) in Bullet.
    return btTransform(basis, toBullet(world.getTranslation() * 0.02f));
}
