/*
 * Checks buildCollisionShape, buildTriangleMeshShape and buildHullShape, which turn a shape kind
 * string, a shape scale, an owner scale, a position and a rotation into a Bullet collision shape.
 * Each result is held in a Shape handle so it is released through deleteCollisionShape. Each case
 * casts the result to the Bullet class it expects before reading sizes back. The cases cover how
 * the two scales size each kind, when a shape gets wrapped in a compound, and how corner lists
 * become triangle meshes and hulls.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "components/buildCollisionShape.h"

namespace {

// Lets unique_ptr hand each built shape back to deleteCollisionShape instead of plain delete, so
// every shape here is released through the same function.
struct ShapeDeleter {
    void operator()(btCollisionShape* shape) const { deleteCollisionShape(shape); }
};
using Shape = std::unique_ptr<btCollisionShape, ShapeDeleter>;

// Components are in (x, y, z, w) order, so w = 1 with a zero vector part is the no-turn rotation
// the build helper passes by default.
const engine::Quaternion kIdentity(0.0f, 0.0f, 0.0f, 1.0f);

// The defaults give an owner scale of 1, no offset and no turn, so only the shape scale varies
// unless a case asks otherwise; capsuleFromX is forwarded unchanged.
Shape build(const std::string& kind, const engine::Vec3& scale, const engine::Vec3& owner = {1, 1, 1},
            bool capsuleFromX = false, const engine::Vec3& position = engine::Vec3::ZERO,
            const engine::Quaternion& rotation = kIdentity) {
    return Shape(buildCollisionShape(position, rotation, scale, kind, nullptr, owner, capsuleFromX));
}

TEST(CollisionShapes, KindsAreSizedByBothScales) {
    // Each half-extent is the product of the two scales with the sign dropped: x is 1 × 2 = 2, y
    // is 2 × |−1| = 2, z is 3 × 1 = 3.
    Shape box = build("kCubeShape", {1, 2, 3}, {2, -1, 1});
    ASSERT_NE(dynamic_cast<btBoxShape*>(box.get()), nullptr);
    const btVector3 half = static_cast<btBoxShape*>(box.get())->getHalfExtentsWithMargin();
    EXPECT_FLOAT_EQ(half.x(), 2.0f);
    EXPECT_FLOAT_EQ(half.y(), 2.0f);
    EXPECT_FLOAT_EQ(half.z(), 3.0f);

    Shape sphere = build("kSphereShape", {1, 2, 3});
    ASSERT_NE(dynamic_cast<btSphereShape*>(sphere.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<btSphereShape*>(sphere.get())->getRadius(), 2.0f);

    Shape cylinder = build("kCylinderShape", {1, 2, 3});
    ASSERT_NE(dynamic_cast<btCylinderShape*>(cylinder.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<btCylinderShape*>(cylinder.get())->getHalfExtentsWithMargin().y(), 2.0f);

    // With a shape scale of (1, 4, 3), capsuleFromX false gives radius 2 and true gives radius 1,
    // the x scale; the full height, twice the half-height, is 4 in both.
    for (const auto& [fromX, radius] : {std::pair{false, 2.0f}, std::pair{true, 1.0f}}) {
        Shape capsule = build("kCapsuleShape", {1, 4, 3}, {1, 1, 1}, fromX);
        auto* typed = dynamic_cast<btCapsuleShape*>(capsule.get());
        ASSERT_NE(typed, nullptr);
        EXPECT_FLOAT_EQ(typed->getRadius(), radius);
        EXPECT_FLOAT_EQ(typed->getHalfHeight() * 2.0f, 4.0f);
    }
    // A kind with no branch of its own, and a mesh kind built with a null pointer in the mesh
    // slot, both come back null.
    EXPECT_EQ(build("kConeShape", {1, 1, 1}), nullptr);
    EXPECT_EQ(build("kMeshShape", {1, 1, 1}), nullptr) << "no mesh";
}

TEST(CollisionShapes, AnOffsetOrATurnWrapsTheShapeInACompound) {
    // The offset is scaled by the owner scale before it becomes the child's origin: position y 1 ×
    // owner y 2 = 2.
    Shape offset = build("kSphereShape", {1, 1, 1}, {1, 2, 1}, false, {0, 1, 0});
    auto* compound = dynamic_cast<btCompoundShape*>(offset.get());
    ASSERT_NE(compound, nullptr);
    ASSERT_EQ(compound->getNumChildShapes(), 1);
    EXPECT_FLOAT_EQ(compound->getChildTransform(0).getOrigin().y(), 2.0f);

    const engine::Quaternion turned(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    EXPECT_NE(dynamic_cast<btCompoundShape*>(build("kCubeShape", {1, 1, 1}, {1, 1, 1}, false, engine::Vec3::ZERO, turned).get()), nullptr);
    // An all-zero quaternion does not count as a turn, so the box comes back bare rather than
    // inside a compound.
    const engine::Quaternion zero(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NE(dynamic_cast<btBoxShape*>(build("kCubeShape", {1, 1, 1}, {1, 1, 1}, false, engine::Vec3::ZERO, zero).get()), nullptr);
}

TEST(CollisionShapes, MeshesDropATrailingCornerAndWidenTheirIndices) {
    std::vector<engine::Vec3> corners;
    // Corners (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2): seven corners make two whole triangles,
    // and the seventh corner is dropped.
    for (int i = 0; i < 7; ++i) corners.emplace_back(static_cast<float>(i % 3), static_cast<float>(i / 3), 0.0f);
    Shape mesh(buildTriangleMeshShape(corners, {1, 1, 1}));
    auto* typed = dynamic_cast<btBvhTriangleMeshShape*>(mesh.get());
    ASSERT_NE(typed, nullptr);
    auto* triangles = static_cast<btTriangleMesh*>(typed->getMeshInterface());
    EXPECT_EQ(triangles->getNumTriangles(), 2);
    EXPECT_FALSE(triangles->getUse32bitIndices());
    EXPECT_EQ(buildTriangleMeshShape(std::vector<engine::Vec3>(2), {1, 1, 1}), nullptr);

    std::vector<engine::Vec3> many;
    // 69999 corners give 23333 whole triangles, with more vertices than a 16-bit index can
    // address, so the mesh has to use 32-bit indices.
    for (int i = 0; i < 70000; ++i) many.emplace_back(static_cast<float>(i % 3), static_cast<float>(i / 3) * 0.01f, 0.0f);
    many.resize(69999);
    Shape large(buildTriangleMeshShape(many, {1, 1, 1}));
    auto* largeTriangles = static_cast<btTriangleMesh*>(static_cast<btBvhTriangleMeshShape*>(large.get())->getMeshInterface());
    EXPECT_TRUE(largeTriangles->getUse32bitIndices());
    EXPECT_EQ(largeTriangles->getNumTriangles(), 23333);

    // A hull keeps every corner, including the seventh one that the triangle mesh dropped.
    Shape hull(buildHullShape(corners, {2, 2, 2}));
    auto* typedHull = dynamic_cast<btConvexHullShape*>(hull.get());
    ASSERT_NE(typedHull, nullptr);
    EXPECT_EQ(typedHull->getNumPoints(), 7);
}

}  // namespace
