#pragma once

class QVComponentCollision;
class QVComponentPhysics3D;
class QVEntityGroundCc;
class QVLevelPathShapeCc;

// What every collision object of a 3D world carries as its Bullet user
// pointer: the one owner of the object. It lives inside that owner.
struct QVPhysicsOwner {
    QVComponentCollision* collision = nullptr;
    QVComponentPhysics3D* physics = nullptr;
    QVLevelPathShapeCc* pathShape = nullptr;
    QVEntityGroundCc* ground = nullptr;
};

#include <memory>

class QVComponent;
class QVModelAsset;
class btCollisionObject;

// The record an object carries; none for an object without one.
const QVPhysicsOwner* physicsOwnerOf(const btCollisionObject* object);
// The rigid-body component of the record, else its collision component, else none.
QVComponent* physicsOwnerComponent(const QVPhysicsOwner& owner);
// The asset model of the entity owning the component; none when any link is missing.
std::shared_ptr<QVModelAsset> componentAsset(const QVComponent* component);
