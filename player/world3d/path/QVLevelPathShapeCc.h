#pragma once

#include <memory>
#include <vector>

#include <LinearMath/btMotionState.h>

#include "world3d/QVSprite3D.h"
#include "world3d/physics/QVPhysicsOwner.h"

class QVModelLevelPath;
namespace engine {
struct MeshVertexAttrib;
}
class QVScreenScene3D;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
struct QVPathSection;

// The mesh of one segment of a level path, in world coordinates: a flat strip,
// an open box above the path or a box below it, with a static body when the
// level path has physics. Its body never moves (the vertices are world points).
class QVLevelPathShapeCc : public QVSprite3D, public btMotionState {
public:
    static QVLevelPathShapeCc* create(QVScreenScene3D* scene, const std::shared_ptr<QVModelLevelPath>& model,
                                      const QVPathSection& section, size_t segment);
    ~QVLevelPathShapeCc() override;

    // Eight floats a vertex: position, normal, texture u and v (the ground's quad uses it too).
    static std::vector<engine::MeshVertexAttrib> vertexAttributes();

    void getWorldTransform(btTransform&) const override {}
    void setWorldTransform(const btTransform&) override {}

    // Takes the body out of its world and deletes it: at teardown, before the world goes.
    void leavePhysicsWorld();

    int kind() const { return kind_; }
    int rings() const { return rings_; }
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    btRigidBody* body() const { return body_; }

private:
    QVLevelPathShapeCc() = default;

    void generate(const QVModelLevelPath& model, const QVPathSection& section, size_t segment);
    void appendRing(const QVPathSection& section, size_t segment, int ring, float textureRate);
    void appendIndices();
    void makeMesh();
    void makeBody(QVScreenScene3D* scene);

    int kind_ = 0;
    int rings_ = 0;
    std::vector<float> vertices_;
    std::vector<uint16_t> indices_;
    btCollisionShape* collisionShape_ = nullptr;
    btRigidBody* body_ = nullptr;
    btDiscreteDynamicsWorld* world_ = nullptr;
    QVPhysicsOwner physicsOwner_;
};
