#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

class QVBaseModelMesh;
class btCollisionShape;

// A new Bullet shape of the kind named ("kCubeShape", "kSphereShape",
// "kCylinderShape", "kCapsuleShape", "kMeshShape", "kHullShape") sized by the
// shape's scale times the owner's (absolute values), wrapped in a compound when
// offset or turned. Null for another kind, or a mesh kind without triangles.
// The capsule's radius is the x size when asked, else the mean of x and z.
btCollisionShape* buildCollisionShape(const engine::Vec3& position, const engine::Quaternion& rotation,
                                      const engine::Vec3& shapeScale, const std::string& kind,
                                      const std::shared_ptr<QVBaseModelMesh>& mesh, const engine::Vec3& ownerScale,
                                      bool capsuleRadiusFromX);

// Deletes a shape made above with what it owns: a compound's child, a mesh's triangles.
void deleteCollisionShape(btCollisionShape* shape);

// A triangle mesh of every three corners scaled per axis (a trailing incomplete
// triangle is dropped), with 32-bit indices beyond 65,535 corners; null without a triangle.
btCollisionShape* buildTriangleMeshShape(const std::vector<engine::Vec3>& corners, const engine::Vec3& size);
// A convex hull of the corners scaled per axis; null without corners.
btCollisionShape* buildHullShape(const std::vector<engine::Vec3>& corners, const engine::Vec3& size);
