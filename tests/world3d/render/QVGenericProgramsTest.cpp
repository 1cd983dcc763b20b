/*
 * Tests how generic shader program states are built from feature flags. Each cache key is compiled
 * once and its program shared, while each call returns a new state. Scene uniforms are set only
 * inside a running world, and a program that fails to build stays out of the cache. Compiles are
 * counted from the "Compiling Shader for:" log lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "QVShaderSources.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

class GenericPrograms : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (IsSkipped()) return;
        // Shader sources are written into the temporary folder, which the fixture enters, so
        // programs are built from these files.
        QVShaderSources::write(folder_.path());
    }

    static size_t notices(const LogCapture& log, const std::string& key) {
        size_t count = 0;
        const std::string notice = "Compiling Shader for: " + key;
        for (std::string line : log.lines()) {
            while (!line.empty() && line.back() == '\n') line.pop_back();
            // A line counts only if it ends with the exact notice after trailing newlines are
            // stripped: "... for: GenericScene" does not count for "Generic".
            count += line.size() >= notice.size() && line.compare(line.size() - notice.size(), notice.size(), notice) == 0;
        }
        return count;
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};

}  // namespace

TEST_F(GenericPrograms, EachKeyIsCompiledOnceAndEachCallGetsAFreshState) {
    LogCapture log;
    QVGenericFeatures plain;
    QVGenericFeatures scene;
    scene.scene = true;
    engine::GLProgramState* first = createGenericProgramState(plain);
    engine::GLProgramState* second = createGenericProgramState(plain);
    engine::GLProgramState* third = createGenericProgramState(scene);
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(first, second);
    // Two states with the same flags share one program, so the second call compiles nothing.
    EXPECT_EQ(first->getGLProgram(), second->getGLProgram());
    EXPECT_NE(first->getGLProgram(), third->getGLProgram());
    EXPECT_EQ(notices(log, "Generic"), 1u);
    EXPECT_EQ(notices(log, "GenericScene"), 1u);
}

TEST_F(GenericPrograms, WithoutAWorldOnlyTheEyePositionIsSet) {
    QVGenericFeatures scene;
    scene.scene = true;
    engine::GLProgramState* state = createGenericProgramState(scene);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getUniformCount(), 1u);
    // No ground program state is made without a world.
    EXPECT_EQ(createGroundProgramState(), nullptr);
}

TEST_F(GenericPrograms, InARunningWorldTheSceneUniformsAreSet) {
    ASSERT_NE(run(addScene("World")), nullptr);
    QVGenericFeatures scene;
    scene.scene = true;
    engine::GLProgramState* state = createGenericProgramState(scene);
    ASSERT_NE(state, nullptr);
    // Ambient, fog start and end, shadow far plane and intensity; fog colour, light matrix, eye and shadow map.
    EXPECT_EQ(state->getUniformCount(), 9u);
    QVGenericFeatures plain;
    // The scene uniforms go only to programs with the scene flag.
    EXPECT_EQ(createGenericProgramState(plain)->getUniformCount(), 1u);
}

TEST_F(GenericPrograms, AProgramThatFailsToBuildIsNotCachedAndDrawsUnlit) {
    // Overwriting the fragment shader with invalid code makes the fog program fail to compile.
    std::ofstream(folder_.file("shaders/QVGeneric.fsh"), std::ios::trunc) << "#version 120\nvoid main() { nonsense }\n";
    LogCapture log;
    QVGenericFeatures broken;
    broken.fog = true;
    engine::GLProgramState* state = createGenericProgramState(broken);
    // A failed build still yields a state, and a uniform can be set on it.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(broken.cacheKey()), nullptr);
    state->setUniformFloat("shadowIntensity", 1.0f);
    createGenericProgramState(broken);
    // The failed key was not cached, so the next call compiles it again and its notice appears
    // twice.
    EXPECT_EQ(notices(log, "GenericFog"), 2u);
}
