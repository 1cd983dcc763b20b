/*
 * Joins two asset entities with a Bullet constraint. The constructor copies the joint type, pivot
 * and hinge axis from the model. setEntities records the two ends and listens for their removal.
 * initComponents runs buildJoint, which takes each end's rigid body from its physics component and
 * adds a point, hinge or welded joint to the scene's physics world. linkedA_ and linkedB_ hold the
 * ends of the joint as built. releaseJoint unlinks them, deletes the constraint and clears every
 * end pointer. The motor calls act only when the built constraint is a hinge.
 */
#include "world3d/entities/QVEntityLinkerCc.h"

#include <btBulletDynamicsCommon.h>

#include "components/QVComponentPhysics3D.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "script/QVScriptClasses.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

namespace {

// Any text other than kX, kY or kZ gives a zero axis.
engine::Vec3 hingeAxisOf(const std::string& text) {
    if (text == "kX") return {1.0f, 0.0f, 0.0f};
    if (text == "kY") return {0.0f, 1.0f, 0.0f};
    if (text == "kZ") return {0.0f, 0.0f, 1.0f};
    return {0.0f, 0.0f, 0.0f};
}

btVector3 toBullet(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// Returns null when the entity has no physics component or its component has no body.
btRigidBody* firstRigidBody(const QVEntityAssetCc* entity) {
    QVComponentPhysics3D* physics = QVCompound::findPhysics3DComponent(entity->components());
    return physics ? physics->getRigidBody() : nullptr;
}

}  // namespace

QVEntityLinkerCc* QVEntityLinkerCc::create(const std::shared_ptr<QVModelEntityLinker>& model, QVScreenScene3D* scene) {
    auto* linker = new QVEntityLinkerCc(model, scene);
    linker->autorelease();
    return linker;
}

QVEntityLinkerCc::QVEntityLinkerCc(const std::shared_ptr<QVModelEntityLinker>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    if (model) {
        jointType_ = model->type();
        pivot_ = model->position();
        hingeAxis_ = hingeAxisOf(model->hingeAxis());
    }
    createJsObject(QVScriptClassId::Linker, this);
}

QVEntityLinkerCc::~QVEntityLinkerCc() { releaseJoint(); }

void QVEntityLinkerCc::initComponents() { buildJoint(); }

void QVEntityLinkerCc::setEntities(QVEntityAssetCc* a, QVEntityAssetCc* b) {
    // Listeners on the old set and linked ends are dropped before the ends are replaced. No joint
    // is built until buildJoint runs.
    listenToEnds(false);
    entityA_ = a;
    entityB_ = b;
    listenToEnds(true);
}

// An end that goes takes the joint with it, so no pointer here outlives its entity.
void QVEntityLinkerCc::listenToEnds(bool listen) {
    for (QVEntityCc* end : {static_cast<QVEntityCc*>(entityA_), static_cast<QVEntityCc*>(entityB_), linkedA_, linkedB_}) {
        if (!end) continue;
        // Removing first keeps one listener per end when the same entity appears twice or
        // listenToEnds runs again.
        end->removeListeners(this);
        if (listen) end->addRemovalListener(this, [this](QVEntityCc*) { releaseJoint(); });
    }
}

void QVEntityLinkerCc::buildJoint() {
    if (!entityA_ || !entityB_) return;
    // Any earlier constraint is taken out of its world and deleted first. The linked ends keep
    // their values until they are overwritten below.
    removeConstraint();
    btRigidBody* a = firstRigidBody(entityA_);
    btRigidBody* b = firstRigidBody(entityB_);
    QVDiscreteDynamicsWorld* world = scene() ? scene()->getPhysicsWorld() : nullptr;
    // When a body or the world is missing, no joint is added. entityA_ and entityB_ stay set, and
    // linkedA_ and linkedB_ keep their earlier values.
    if (!a || !b || !world) return;
    constraint_ = makeConstraint(*a, *b);
    if (!constraint_) return;
    // Bodies under a point or hinge joint pass through each other; welded ones still collide.
    world->addConstraint(constraint_, jointType_ != "kFixed");
    world_ = world;
    linkedA_ = entityA_;
    linkedB_ = entityB_;
}

btTypedConstraint* QVEntityLinkerCc::makeConstraint(btRigidBody& a, btRigidBody& b) const {
    // The pivot is in world space. Multiplying by each body's inverse world transform gives it in
    // that body's own frame. With body A at (2,0,0) and no rotation, a pivot at (3,0,0) becomes
    // (1,0,0) for A.
    const btTransform inverseA = a.getWorldTransform().inverse();
    const btTransform inverseB = b.getWorldTransform().inverse();
    const btVector3 pivot = toBullet(pivot_);
    if (jointType_ == "kPoint") return new btPoint2PointConstraint(a, b, inverseA * pivot, inverseB * pivot);
    if (jointType_ == "kHinge") {
        const btVector3 axis = toBullet(hingeAxis_);
        // The axis is a direction, so only the inverse rotation is applied to it, never the
        // translation.
        return new btHingeConstraint(a, b, inverseA * pivot, inverseB * pivot, inverseA.getBasis() * axis,
                                     inverseB.getBasis() * axis, false);
    }
    if (jointType_ == "kFixed") {
        // The weld frame sits at B's origin with no rotation. Zero lower and upper limits on all
        // six axes lock every relative motion.
        const btTransform frame(btQuaternion::getIdentity(), b.getWorldTransform().getOrigin());
        auto* weld = new btGeneric6DofConstraint(a, b, inverseA * frame, inverseB * frame, true);
        weld->setAngularLowerLimit(btVector3(0, 0, 0));
        weld->setAngularUpperLimit(btVector3(0, 0, 0));
        weld->setLinearLowerLimit(btVector3(0, 0, 0));
        weld->setLinearUpperLimit(btVector3(0, 0, 0));
        return weld;
    }
    // Any other type gives no constraint, so buildJoint adds nothing.
    return nullptr;
}

void QVEntityLinkerCc::removeConstraint() {
    if (!constraint_) return;
    // The constraint leaves the world it was added to before it is deleted.
    if (world_) world_->removeConstraint(constraint_);
    delete constraint_;
    constraint_ = nullptr;
    world_ = nullptr;
}

void QVEntityLinkerCc::releaseJoint() {
    listenToEnds(false);
    // Each linked end is passed the other to removeLinkedEntity before the constraint goes.
    if (linkedA_) linkedA_->removeLinkedEntity(linkedB_);
    if (linkedB_) linkedB_->removeLinkedEntity(linkedA_);
    removeConstraint();
    entityA_ = nullptr;
    entityB_ = nullptr;
    linkedA_ = nullptr;
    linkedB_ = nullptr;
}

std::vector<QVEntityLinkerCc*> QVEntityLinkerCc::findLinkersOf(const QVEntityCc* entity) {
    std::vector<QVEntityLinkerCc*> linkers;
    if (!entity || !entity->scene()) return linkers;
    for (QVEntityCc* other : entity->scene()->entities()) {
        // Linkers are recognised by their model's type id. For each one, the linked ends are
        // compared when set, and the set entities otherwise.
        if (other == entity || !other->getModel() ||
            other->getModel()->typeId() != QVModelEntityLinker::staticTypeId())
            continue;
        auto* linker = static_cast<QVEntityLinkerCc*>(other);
        const QVEntityCc* a = linker->linkedA_ ? linker->linkedA_ : linker->entityA_;
        const QVEntityCc* b = linker->linkedB_ ? linker->linkedB_ : linker->entityB_;
        if (a == entity || b == entity) linkers.push_back(linker);
    }
    return linkers;
}

// With a built joint, endA and endB report its linked ends. Otherwise they report the ends last
// given to setEntities.
QVEntityCc* QVEntityLinkerCc::endA() const { return constraint_ ? linkedA_ : entityA_; }

QVEntityCc* QVEntityLinkerCc::endB() const { return constraint_ ? linkedB_ : entityB_; }

btHingeConstraint* QVEntityLinkerCc::hinge() const {
    // By the joint's own kind: the type may have changed since it was built.
    return constraint_ && constraint_->getConstraintType() == HINGE_CONSTRAINT_TYPE
               ? static_cast<btHingeConstraint*>(constraint_)
               : nullptr;
}

void QVEntityLinkerCc::enableMotor(bool enable) {
    btHingeConstraint* joint = hinge();
    if (!joint) return;
    joint->enableMotor(enable);
    // Both set ends' bodies are activated, so a resting body responds to the motor change.
    for (const QVEntityAssetCc* end : {entityA_, entityB_}) {
        if (!end) continue;
        if (QVComponentPhysics3D* physics = QVCompound::findPhysics3DComponent(end->components())) physics->activateBody();
    }
}

bool QVEntityLinkerCc::isMotorEnabled() const { return hinge() && hinge()->getEnableAngularMotor(); }

void QVEntityLinkerCc::setMotorVelocity(float velocity) {
    if (btHingeConstraint* joint = hinge()) joint->setMotorTargetVelocity(velocity);
}

// This returns 0 when there is no built hinge, as maxMotorImpulse does too.
float QVEntityLinkerCc::motorVelocity() const { return hinge() ? hinge()->getMotorTargetVelocity() : 0.0f; }

void QVEntityLinkerCc::setMaxMotorImpulse(float impulse) {
    if (btHingeConstraint* joint = hinge()) joint->setMaxMotorImpulse(impulse);
}

float QVEntityLinkerCc::maxMotorImpulse() const { return hinge() ? hinge()->getMaxMotorImpulse() : 0.0f; }
