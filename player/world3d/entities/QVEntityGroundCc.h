#pragma once

#include <memory>
#include <string>

#include <LinearMath/btMotionState.h>

#include "engine/math/Vec4.h"
#include "world3d/entities/QVEntityCc.h"
#include "world3d/physics/QVPhysicsOwner.h"

class QVAlwaysVisibleSprite3D;
class QVModelEntityGround;
class QVModelSpriteContainer;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {
class GLProgramState;
}

// The ground of a 3D world: a horizontal quad drawn with the ground program,
// which is told every step which part of the plane the camera sees, and a
// static body other bodies rest on (a thin box of the ground's size, or an
// infinite plane when it has none).
class QVEntityGroundCc : public QVEntityCc, public btMotionState {
public:
    static QVEntityGroundCc* create(const std::shared_ptr<QVModelEntityGround>& model, QVScreenScene3D* scene);
    ~QVEntityGroundCc() override;

    void update(float dt) override;
    // The ground casts no shadow.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    void setTexture(const std::shared_ptr<QVModelSpriteContainer>& texture);
    void applyGroundType(const std::string& type);
    // The seen part of the plane from the camera's corner rays, in the node's axes.
    void updateBorder();

    // Bullet asks where the body is: the entity's physics transform.
    void getWorldTransform(btTransform& transform) const override;
    void setWorldTransform(const btTransform& transform) override;

    // Takes the body out of its world and deletes it: at teardown, before the world goes.
    void leavePhysicsWorld();

    QVAlwaysVisibleSprite3D* planeSprite() const { return planeSprite_; }
    engine::GLProgramState* programState() const { return programState_; }
    btRigidBody* body() const { return body_; }
    btCollisionShape* collisionShape() const { return collisionShape_; }
    // Smallest x, largest x, smallest z, largest z: what the shader last got.
    const engine::Vec4& borderCorners() const { return borderCorners_; }
    bool hasTexture() const { return hasTexture_; }

private:
    QVEntityGroundCc(const std::shared_ptr<QVModelEntityGround>& model, QVScreenScene3D* scene);

    const QVModelEntityGround& groundModel() const;
    void setMaterialUniforms();
    void makePlaneSprite();
    void makeBody();
    void setHasTexture(bool hasTexture);

    QVAlwaysVisibleSprite3D* planeSprite_ = nullptr;
    engine::GLProgramState* programState_ = nullptr;
    std::shared_ptr<QVModelSpriteContainer> texture_;
    btCollisionShape* collisionShape_ = nullptr;
    btRigidBody* body_ = nullptr;
    btDiscreteDynamicsWorld* world_ = nullptr;
    QVPhysicsOwner physicsOwner_;
    engine::Vec4 borderCorners_;
    bool hasTexture_ = false;
};
