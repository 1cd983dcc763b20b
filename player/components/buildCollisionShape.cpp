/*
 * Builds Bullet collision shapes from a kind name and two scales, and frees them again together
 * with what they own. buildCollisionShape multiplies the absolute owner and shape scales, builds
 * the bare shape by kind, and wraps it in a compound only for an offset or a real rotation.
 * deleteCollisionShape walks that structure back, freeing compound children and mesh interfaces
 * before the shape itself.
 */
#include "components/buildCollisionShape.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <vector>

#include "model/resources/media/QVBaseModelMesh.h"
#include "world3d/QVSprite3D.h"

namespace {

// Beyond this many vertices a Bullet triangle mesh needs 32-bit indices.
constexpr size_t kMaxShortIndexVertices = 65535;

btVector3 toBullet(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

engine::Vec3 absolute(const engine::Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

engine::Vec3 times(const engine::Vec3& a, const engine::Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

btCollisionShape* buildBareShape(const std::string& kind, const std::shared_ptr<QVBaseModelMesh>& mesh,
                                 const engine::Vec3& size, bool capsuleRadiusFromX) {
    // Bullet reads this vector as half extents, so a size of 1 gives a box 2 units across; the
    // cylinder below reads it the same way.
    if (kind == "kCubeShape") return new btBoxShape(toBullet(size));
    // The radius is the mean of the three sizes: sizes 1, 2 and 3 give 2.
    if (kind == "kSphereShape") return new btSphereShape((size.x + size.y + size.z) / 3.0f);
    if (kind == "kCylinderShape") return new btCylinderShape(toBullet(size));
    if (kind == "kCapsuleShape")
        return new btCapsuleShape(capsuleRadiusFromX ? size.x : (size.x + size.z) * 0.5f, size.y);
    if (kind != "kMeshShape" && kind != "kHullShape") return nullptr;
    if (!mesh) return nullptr;
    // The mesh arrives as a flat list of corners, three per triangle.
    const std::vector<engine::Vec3> corners = QVSprite3D::getMeshTriangleVertices(mesh);
    return kind == "kMeshShape" ? buildTriangleMeshShape(corners, size) : buildHullShape(corners, size);
}

bool isTurned(const engine::Quaternion& q) {
    // The zero quaternion counts as no rotation, just like the identity.
    const bool identity = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
    const bool zero = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
    return !identity && !zero;
}

}  // namespace

btCollisionShape* buildTriangleMeshShape(const std::vector<engine::Vec3>& corners, const engine::Vec3& size) {
    // Rounds down to whole triangles: 10 corners use 9, and fewer than 3 give null.
    const size_t whole = corners.size() / 3 * 3;
    if (whole == 0) return nullptr;
    auto* triangles = new btTriangleMesh(whole > kMaxShortIndexVertices, true);
    for (size_t i = 0; i < whole; i += 3)
        triangles->addTriangle(toBullet(times(corners[i], size)), toBullet(times(corners[i + 1], size)),
                               toBullet(times(corners[i + 2], size)), false);
    // Bullet does not take ownership of the triangle mesh, so deleteCollisionShape frees it
    // through getMeshInterface.
    return new btBvhTriangleMeshShape(triangles, true, true);
}

btCollisionShape* buildHullShape(const std::vector<engine::Vec3>& corners, const engine::Vec3& size) {
    if (corners.empty()) return nullptr;
    auto* hull = new btConvexHullShape(nullptr, 0, sizeof(btVector3));
    // The second argument recalculates the hull's local bounds; it is true only for the last
    // point, so they are computed once.
    for (size_t i = 0; i < corners.size(); ++i) hull->addPoint(toBullet(times(corners[i], size)), i + 1 == corners.size());
    return hull;
}


btCollisionShape* buildCollisionShape(const engine::Vec3& position, const engine::Quaternion& rotation,
                                      const engine::Vec3& shapeScale, const std::string& kind,
                                      const std::shared_ptr<QVBaseModelMesh>& mesh, const engine::Vec3& ownerScale,
                                      bool capsuleRadiusFromX) {
    // Absolute values make a mirrored (negative) scale give positive sizes.
    const engine::Vec3 owner = absolute(ownerScale);
    const engine::Vec3 size = times(owner, absolute(shapeScale));
    btCollisionShape* shape = buildBareShape(kind, mesh, size, capsuleRadiusFromX);
    // Null passes straight through, and a shape with no offset and no rotation is returned bare.
    if (!shape || (position == engine::Vec3::ZERO && !isTurned(rotation))) return shape;
    auto* compound = new btCompoundShape(true);
    // The offset is scaled by the owner's scale alone: position (1,0,0) with owner scale 2 puts
    // the child 2 along x.
    const btTransform offset(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), toBullet(times(position, owner)));
    compound->addChildShape(offset, shape);
    return compound;
}

// A compound owns its child, and a triangle mesh shape its triangles.
void deleteCollisionShape(btCollisionShape* shape) {
    if (!shape) return;
    if (auto* compound = dynamic_cast<btCompoundShape*>(shape))
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) deleteCollisionShape(compound->getChildShape(i));
    if (auto* mesh = dynamic_cast<btBvhTriangleMeshShape*>(shape)) delete mesh->getMeshInterface();
    delete shape;
}
