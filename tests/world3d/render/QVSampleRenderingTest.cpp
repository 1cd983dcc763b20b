/*
 * Writes the sample game into a temporary folder, then checks that every mesh file it ships loads,
 * and that the generic program feature sets and post-effect programs it draws with compile and
 * land in the program cache. Each test starts from the data that `SetUp` wrote. The tests open it
 * through relative paths such as `data/meshes`.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/SharedSampleGame.h"
#include "engine/3d/Sprite3D.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "support/TempDirectory.h"
#include "world3d/QVPackMeshReader.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

class SampleRendering : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // When the base fixture has skipped the test, no sample is written, so a skipped test
        // never touches the folder.
        if (IsSkipped()) return;
        writeSampleGame(folder_.path());
    }

    // The folder is made with `enter` set, and the tests then read relative paths under it.
    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};

// The two lit, shadow-receiving scene feature sets the sample uses, differing only in whether a
// texture is sampled.
QVGenericFeatures features(bool texture) {
    QVGenericFeatures set;
    set.texture = texture;
    set.shading = set.shadows = set.scene = true;
    return set;
}

}  // namespace

TEST_F(SampleRendering, EveryMeshOfTheSampleLoads) {
    int meshes = 0;
    // Every directory entry counts toward the total, whatever its extension. `.pack_mesh` files go
    // through the pack reader under the name "m", and every other file is loaded as a sprite.
    for (const auto& entry : std::filesystem::directory_iterator("data/meshes")) {
        const std::string path = "data/meshes/" + entry.path().filename().string();
        ++meshes;
        if (entry.path().extension() == ".pack_mesh") {
            QVPackMeshRecords records;
            EXPECT_TRUE(readPackMeshData(engine::FileUtils::getInstance()->getDataFromFile(path), "m", records)) << path;
        } else {
            EXPECT_NE(engine::Sprite3D::create(path), nullptr) << path;
        }
    }
    // The count is fixed to the sample's mesh list, so adding or removing a sample mesh means
    // changing this number.
    EXPECT_EQ(meshes, 19) << "crate, rock, glass, robot body and arm, drone, bending bar, two gate posts, falling "
                             "crate, ball, platform, beacon, seeker, the scripted spinner, jump pad, coin, gem and hero";
}

TEST_F(SampleRendering, EveryFeatureSetTheSampleUsesCompiles) {
    for (bool texture : {false, true}) {
        const QVGenericFeatures set = features(texture);
        // Creating the state must also leave the program in the cache under the set's
        // `cacheKey()`, which is what the next check looks up.
        ASSERT_NE(createGenericProgramState(set), nullptr);
        EXPECT_NE(engine::GLProgramCache::getInstance()->getGLProgram(set.cacheKey()), nullptr) << set.cacheKey();
    }
    QVGenericFeatures every;
    every.texture = every.shading = every.shadows = every.opacity = every.alphaTest = every.skin = every.fog =
        every.uv1Scale = true;
    // The returned state is not checked here. Only the cache entry for the all-features key is.
    createGenericProgramState(every);
    EXPECT_NE(engine::GLProgramCache::getInstance()->getGLProgram(every.cacheKey()), nullptr);
    // Kinds 0 and 1 are valid post effects, and 2 is past the end and gives null.
    for (int kind : {0, 1}) EXPECT_NE(createPostEffectProgramState(kind), nullptr);
    EXPECT_EQ(createPostEffectProgramState(2), nullptr);
    // After those creates, the cache holds a program under the fixed name
    // `GaussianBlurPostEffect`.
    EXPECT_NE(engine::GLProgramCache::getInstance()->getGLProgram("GaussianBlurPostEffect"), nullptr);
}
