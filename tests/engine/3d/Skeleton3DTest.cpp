/*
 * Tests Skeleton3D, Bone3D and MeshSkin on a two-bone tree, "root" with "arm" one unit along x.
 * Bones are built from a NodeData tree. Poses are set with setAnimationValue, and updateBoneMatrix
 * must run before world matrices or the skin palette are read. Skin palettes are read back as
 * three Vec4 rows per bone and applied to points by rowsTimesPoint. The fixture retains its
 * skeleton across the autorelease pool clear in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/3d/Bone3D.h"
#include "engine/3d/MeshSkin.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/base/AutoreleasePool.h"

using namespace engine;

namespace {

// About pi/2 radians; a turn about z by this angle takes (1, 0, 0) to (0, 1, 0).
constexpr float kQuarterTurn = 1.5707964f;

// "root" at the origin with "arm" one unit along x.
std::vector<std::unique_ptr<NodeData>> armNodes() {
    // Each call builds a new tree, so every test gets its own nodes.
    auto arm = std::make_unique<NodeData>();
    arm->id = "arm";
    arm->transform = Mat4::createTranslation(1, 0, 0);
    auto root = std::make_unique<NodeData>();
    root->id = "root";
    root->children.push_back(std::move(arm));
    std::vector<std::unique_ptr<NodeData>> nodes;
    nodes.push_back(std::move(root));
    return nodes;
}

void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Each bone takes three consecutive Vec4 rows, at bone * 3 to bone * 3 + 2, forming a 3 x 4 affine
// matrix applied to (p, 1). For example, row (1, 0, 0, 20) on x = -5 gives 15.
Vec3 rowsTimesPoint(const std::vector<Vec4>& palette, size_t bone, const Vec3& p) {
    auto row = [&](size_t r) {
        const Vec4& v = palette[bone * 3 + r];
        return v.x * p.x + v.y * p.y + v.z * p.z + v.w;
    };
    return {row(0), row(1), row(2)};
}

class Skeleton3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        skeleton = Skeleton3D::create(armNodes());
        // Retained so the skeleton survives the pool clear in TearDown; the release there balances
        // it.
        skeleton->retain();
    }
    void TearDown() override {
        skeleton->release();
        // Frees the skins and sprites the test created as autoreleased objects.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    Skeleton3D* skeleton = nullptr;
};

}  // namespace

TEST_F(Skeleton3DTest, BuildsBonesFromTheNodeTree) {
    ASSERT_EQ(skeleton->getBoneCount(), 2u);
    Bone3D* arm = skeleton->getBoneByName("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParentBone(), skeleton->getBoneByName("root"));
    EXPECT_EQ(skeleton->getRootCount(), 1u);
    EXPECT_EQ(skeleton->getBoneByName("leg"), nullptr);
    // World matrices are only valid after this call.
    skeleton->updateBoneMatrix();
    expectNear(arm->getWorldMat().getTranslation(), Vec3(1, 0, 0));
}

// The inverse bind pose takes (2, 0, 0) to (1, 0, 0) in the arm's space. The arm's world matrix,
// the root's quarter turn times translate(1, 0, 0), gives (2, 0, 0) and then (0, 2, 0).
TEST_F(Skeleton3DTest, SkinPaletteFollowsThePosedBones) {
    // The arm's vertex at (2, 0, 0) rests one unit past the bone.
    MeshSkin* skin = MeshSkin::create(skeleton, {"arm"}, {Mat4::createTranslation(-1, 0, 0)});
    skeleton->getBoneByName("root")->setAnimationValue(Vec3::ZERO, Quaternion(Vec3::UNIT_Z, kQuarterTurn),
                                                       Vec3(1, 1, 1));
    skeleton->updateBoneMatrix();
    expectNear(rowsTimesPoint(skin->getMatrixPalette(), 0, Vec3(2, 0, 0)), Vec3(0, 2, 0));
}

TEST_F(Skeleton3DTest, ValuesOfOneFrameBlendByWeight) {
    Bone3D* arm = skeleton->getBoneByName("arm");
    // Only the addresses are used, as tags; the values are never read.
    int first = 0, second = 0;
    arm->setAnimationValue(Vec3(0, 0, 0), Quaternion::IDENTITY, Vec3(1, 1, 1), &first, 0.25f);
    // Weighted 0.25 and 0.75, with the third call replacing this one: translation 0.25 * 0 + 0.75
    // * 8 = 6, scale 0.25 * 1 + 0.75 * 3 = 2.5, weight 1.
    arm->setAnimationValue(Vec3(4, 0, 0), Quaternion::IDENTITY, Vec3(3, 3, 3), &second, 0.75f);
    // The same tag replaces its own earlier value.
    arm->setAnimationValue(Vec3(8, 0, 0), Quaternion::IDENTITY, Vec3(3, 3, 3), &second, 0.75f);
    Vec3 translation, scale;
    Quaternion rotation;
    float weight = 0;
    ASSERT_TRUE(arm->getAnimationValue(&translation, &rotation, &scale, &weight));
    expectNear(translation, Vec3(6, 0, 0));
    expectNear(scale, Vec3(2.5f, 2.5f, 2.5f));
    EXPECT_FLOAT_EQ(weight, 1.0f);
    // Applied, the pose stays readable until the next frame's values.
    skeleton->updateBoneMatrix();
    ASSERT_TRUE(arm->getAnimationValue(&translation, nullptr, nullptr, nullptr));
    expectNear(translation, Vec3(6, 0, 0));
    expectNear(arm->getWorldMat().getTranslation(), Vec3(6, 0, 0));
}

TEST_F(Skeleton3DTest, ReplaceModeDropsTheFrameValuesBefore) {
    Bone3D* arm = skeleton->getBoneByName("arm");
    // A null tag; the next call's Replace mode drops this value, so the result is 2 and not a
    // blend.
    arm->setAnimationValue(Vec3(4, 0, 0), Quaternion::IDENTITY, Vec3(1, 1, 1), nullptr, 1.0f);
    arm->setAnimationValue(Vec3(2, 0, 0), Quaternion::IDENTITY, Vec3(1, 1, 1), nullptr, 1.0f,
                           Bone3D::BlendMode::Replace);
    Vec3 translation;
    arm->getAnimationValue(&translation, nullptr, nullptr, nullptr);
    expectNear(translation, Vec3(2, 0, 0));
}

TEST_F(Skeleton3DTest, AnUnanimatedBoneAnswersItsRestPose) {
    Vec3 translation;
    float weight = 0;
    // false means no value was set this frame, yet the outputs still hold the rest translation (1,
    // 0, 0) and weight 1.
    EXPECT_FALSE(skeleton->getBoneByName("arm")->getAnimationValue(&translation, nullptr, nullptr, &weight));
    expectNear(translation, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(weight, 1.0f);
}

TEST_F(Skeleton3DTest, AttachNodeMovesWithItsBone) {
    Sprite3D* sprite = Sprite3D::create();
    sprite->setSkeleton(skeleton);
    Node* hand = sprite->getAttachNode("arm");
    ASSERT_NE(hand, nullptr);
    // Asking again for the same bone gives the same node, and an unknown bone gives null.
    EXPECT_EQ(sprite->getAttachNode("arm"), hand);
    EXPECT_EQ(sprite->getAttachNode("tail"), nullptr);
    skeleton->getBoneByName("root")->setAnimationValue(Vec3::ZERO, Quaternion(Vec3::UNIT_Z, kQuarterTurn),
                                                       Vec3(1, 1, 1));
    skeleton->updateBoneMatrix();
    // The root's quarter turn carries the arm's rest offset (1, 0, 0) to (0, 1, 0).
    expectNear(hand->getNodeToWorldTransform().getTranslation(), Vec3(0, 1, 0));
}

// There is no fixture here, so the skeleton stays autoreleased and the pool clear at the end frees
// it.
TEST(MeshSkinTest, NamesTheSkeletonLacksKeepIdentityRows) {
    Skeleton3D* skeleton = Skeleton3D::create(armNodes());
    MeshSkin* skin = MeshSkin::create(skeleton, {"tail"}, {Mat4::createTranslation(5, 0, 0)});
    skeleton->updateBoneMatrix();
    // Although the inverse bind pose is a translation by 5, the row for a bone name the skeleton
    // lacks leaves (1, 2, 3) unchanged.
    expectNear(rowsTimesPoint(skin->getMatrixPalette(), 0, Vec3(1, 2, 3)), Vec3(1, 2, 3));
    PoolManager::getInstance()->getCurrentPool()->clear();
}
