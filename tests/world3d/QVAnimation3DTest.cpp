/*
 * Checks that QVAnimation3D::create turns a keyframe animation file into an engine Animation3D.
 * The fixture writes a QVPackAnimationFile, usually one node named "hip", to the path a
 * keyframe-animation model names and sets that model's Duration, so each test hands create a model
 * backed by its file. Table-driven cases pit file versions against skinned and plain targets and
 * reject malformed frames; other tests trace how legacy plain keys become relative, how results
 * are cached per model and target, and what missing files and bad records give. TearDown clears
 * the cache and the autorelease pool so no animation outlives its test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "QVPackAnimationFile.h"
#include "engine/3d/Animation3D.h"
#include "engine/3d/Animation3DCache.h"
#include "engine/base/AutoreleasePool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "support/TempDirectory.h"
#include "world3d/QVAnimation3D.h"

using engine::Animation3D;
using engine::Quaternion;
using engine::Vec3;
using Frame = QVPackAnimationFile::Frame;

namespace {

class QVAnimation3DTest : public ::testing::Test {
protected:
    // Without destroying the cache, a later test could find entries left behind by an earlier one.
    void TearDown() override {
        engine::Animation3DCache::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // The model's Duration, not the frame times, becomes the animation's duration, as the 2.0
    // check in the table test shows.
    std::shared_ptr<QVModelKeyframeAnimation> write(const QVPackAnimationFile& file, float duration = 2.0f) {
        auto model = QVModel::makeModel<QVModelKeyframeAnimation>("Walk");
        model->attributeAs<QVAttributeFloat>("Duration")->setValue(duration, true);
        file.write(folder_.file(model->animationPath()));
        return model;
    }

    // A version of nullopt writes a legacy file; the tests treat an empty version string the same
    // way.
    static QVPackAnimationFile oneNode(std::vector<Frame> frames, std::optional<std::string> version) {
        QVPackAnimationFile file;
        file.version = std::move(version);
        file.nodes.push_back({"hip", std::move(frames)});
        return file;
    }

    // Entering the directory makes it the working directory, so the model's relative animation
    // path resolves inside it, which the later filesystem::remove relies on.
    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};

void expectVec3(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

const std::vector<float> kPosition{1, 2, 3};

}  // namespace

struct GenerationCase {
    const char* name;
    std::optional<std::string> version;
    bool skinned;
    Vec3 firstKey;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const GenerationCase& c, std::ostream* out) { *out << c.name; }

class AnimationGenerations : public QVAnimation3DTest, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(AnimationGenerations, TranslatePositionsForTheTarget) {
    // The table's firstKey for this single key at (1, 2, 3): version "2" keeps it for skinned
    // targets and scales it by 50 for plain ones, giving (50, 100, 150); legacy files keep it for
    // skinned targets, while a plain target's first key is relative to itself and so zero.
    auto model = write(oneNode({Frame{0.0f, kPosition, {}, {}}}, GetParam().version));
    Animation3D* animation = QVAnimation3D::create(model, GetParam().skinned);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 2.0f);
    ASSERT_NE(animation->getBoneCurveByName("hip"), nullptr);
    expectVec3(animation->getBoneCurveByName("hip")->translation.front().value, GetParam().firstKey);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationGenerations,
    ::testing::Values(GenerationCase{"CurrentSkinned", "2", true, Vec3(1, 2, 3)},
                      GenerationCase{"CurrentPlain", "2", false, Vec3(50, 100, 150)},
                      GenerationCase{"LegacySkinned", std::nullopt, true, Vec3(1, 2, 3)},
                      GenerationCase{"LegacyPlain", std::nullopt, false, Vec3(0, 0, 0)},
                      GenerationCase{"EmptyVersionIsLegacy", "", false, Vec3(0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames carry any of position, rotation and scale, and each kind's curve takes keys only from the
// frames that have it: here positions at 0.5 and 1.0, rotations at 0.5 and 1.0, scales at 0.0 and
// 1.0.
TEST_F(QVAnimation3DTest, LegacyPlainKeysAreRelativeToEachKindsFirstKey) {
    auto model = write(oneNode({Frame{0.0f, {}, {}, std::vector<float>{2, 2, 0}},
                                Frame{0.5f, kPosition, std::vector<float>{0, 0, 0, 1}, {}},
                                Frame{1.0f, std::vector<float>{2, 2, 3}, std::vector<float>{0, 1, 0, 0},
                                      std::vector<float>{1, 4, 5}}},
                               std::nullopt));
    Animation3D* animation = QVAnimation3D::create(model, false);
    ASSERT_NE(animation, nullptr);
    const Animation3D::Curve* curve = animation->getBoneCurveByName("hip");
    ASSERT_EQ(curve->translation.size(), 2u);
    // Positions (1, 2, 3) and (2, 2, 3) differ from the first by (1, 0, 0), which the plain
    // scaling of 50 turns into (50, 0, 0).
    expectVec3(curve->translation[0].value, Vec3(0, 0, 0));
    expectVec3(curve->translation[1].value, Vec3(50, 0, 0));
    EXPECT_FLOAT_EQ(curve->translation[1].time, 1.0f);
    ASSERT_EQ(curve->rotation.size(), 2u);
    EXPECT_EQ(curve->rotation[0].value, Quaternion::IDENTITY);
    EXPECT_EQ(curve->rotation[1].value, Quaternion(0, 1, 0, 0));
    // Scale keys (2, 2, 0) and (1, 4, 5) are divided component by component by the first, making
    // the first (1, 1, 1) and the second (0.5, 2, 5).
    ASSERT_EQ(curve->scale.size(), 2u);
    expectVec3(curve->scale[0].value, Vec3(1, 1, 1));
    // The first scale's 0 cannot divide: that component stays as read.
    expectVec3(curve->scale[1].value, Vec3(0.5f, 2, 5));
}

TEST_F(QVAnimation3DTest, TheSameModelComesFromTheCache) {
    auto model = write(oneNode({Frame{0.0f, kPosition, {}, {}}}, "2"));
    Animation3D* first = QVAnimation3D::create(model, true);
    ASSERT_NE(first, nullptr);
    // With the file gone, a second create for the same model and target can only succeed from the
    // cache.
    std::filesystem::remove(model->animationPath());
    EXPECT_EQ(QVAnimation3D::create(model, true), first);
    // The values differ by target, so each kind has its own entry.
    EXPECT_EQ(QVAnimation3D::create(model, false), nullptr);
}

struct BrokenCase {
    const char* name;
    QVPackAnimationFile file;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenAnimations : public QVAnimation3DTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAnimations, LoadNothing) { EXPECT_EQ(QVAnimation3D::create(write(GetParam().file), false), nullptr); }

// A rotation needs four numbers and a position three; either wrong count makes create return null
// for the whole file.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAnimations,
    ::testing::Values(
        BrokenCase{"ThreeNumberRotation", {"2", {{"hip", {Frame{0.0f, {}, std::vector<float>{0, 0, 1}, {}}}}}}},
        BrokenCase{"FourNumberPosition", {"2", {{"hip", {Frame{0.0f, std::vector<float>{1, 2, 3, 4}, {}, {}}}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A model whose file was never written and a null model both give null, and readAnimationData, fed
// raw bytes, returns false for each of the records below.
TEST_F(QVAnimation3DTest, AMissingFileOrRecordGivesNothing) {
    auto model = QVModel::makeModel<QVModelKeyframeAnimation>("Gone");
    EXPECT_EQ(QVAnimation3D::create(model, false), nullptr);
    EXPECT_EQ(QVAnimation3D::create(nullptr, false), nullptr);
    Animation3D::Animation3DData data;
    EXPECT_FALSE(QVAnimation3D::readAnimationData({0x90}, false, &data));  // an array
    EXPECT_FALSE(QVAnimation3D::readAnimationData({0x80}, false, &data));  // an empty map
    // {"version": "2"} without "nodes"
    EXPECT_FALSE(QVAnimation3D::readAnimationData({0x81, 0xa7, 'v', 'e', 'r', 's', 'i', 'o', 'n', 0xa1, '2'}, false,
                                                  &data));
}
