#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "world3d/entities/QVEntityCc.h"

class QVEntityAssetCc;
class QVModelEntityLinker;
class btDiscreteDynamicsWorld;
class btHingeConstraint;
class btRigidBody;
class btTypedConstraint;

// A joint between the rigid bodies of two asset entities: a ball joint
// ("kPoint"), a hinge about one world axis ("kHinge") or a weld ("kFixed"), at
// the linker model's position as it was when the linker was made. A hinge can
// drive a motor.
class QVEntityLinkerCc : public QVEntityCc {
public:
    static QVEntityLinkerCc* create(const std::shared_ptr<QVModelEntityLinker>& model, QVScreenScene3D* scene);
    ~QVEntityLinkerCc() override;

    // Builds the joint.
    void initComponents() override;

    // The ends to join; the linker lets go of an end that is destroyed.
    void setEntities(QVEntityAssetCc* a, QVEntityAssetCc* b);
    // Replaces any joint by a new one between the ends' first rigid bodies as they are now.
    void buildJoint();
    // Unlinks the ends, takes the joint out of the world and forgets the ends.
    void releaseJoint();

    // The linkers of the entity's world with the entity at either end, in the world's order.
    static std::vector<QVEntityLinkerCc*> findLinkersOf(const QVEntityCc* entity);

    // Only a hinge has a motor; elsewhere these do nothing and read false or 0.
    void enableMotor(bool enable);
    bool isMotorEnabled() const;
    void setMotorVelocity(float velocity);
    float motorVelocity() const;
    void setMaxMotorImpulse(float impulse);
    float maxMotorImpulse() const;

    // Stored for the next build.
    void setJointType(const std::string& type) { jointType_ = type; }
    void setPivot(const engine::Vec3& pivot) { pivot_ = pivot; }
    void setHingeAxis(const engine::Vec3& axis) { hingeAxis_ = axis; }
    // The ends of the joint that exists, else the ends to join.
    QVEntityCc* endA() const;
    QVEntityCc* endB() const;

    const std::string& jointType() const { return jointType_; }
    // In physics units, as the model gave it.
    const engine::Vec3& pivot() const { return pivot_; }
    const engine::Vec3& hingeAxis() const { return hingeAxis_; }
    QVEntityAssetCc* entityA() const { return entityA_; }
    QVEntityAssetCc* entityB() const { return entityB_; }
    btTypedConstraint* constraint() const { return constraint_; }

private:
    QVEntityLinkerCc(const std::shared_ptr<QVModelEntityLinker>& model, QVScreenScene3D* scene);

    btTypedConstraint* makeConstraint(btRigidBody& a, btRigidBody& b) const;
    void removeConstraint();
    btHingeConstraint* hinge() const;
    void listenToEnds(bool listen);

    std::string jointType_;
    engine::Vec3 pivot_;
    engine::Vec3 hingeAxis_;
    QVEntityAssetCc* entityA_ = nullptr;
    QVEntityAssetCc* entityB_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;
    // The world the joint was added to.
    btDiscreteDynamicsWorld* world_ = nullptr;
    QVEntityCc* linkedA_ = nullptr;
    QVEntityCc* linkedB_ = nullptr;
};
