/*
 * Checks what the project's startup scripts give a script context: the fixture writes them into
 * the test directory and then starts the context, and the tests probe the value constructors and
 * their methods, the Settings object's JSON round trip and reset, and the heap left in use
 * afterwards. A last test checks that the sample game writer lays down its scripts and data
 * package.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <js/GCAPI.h>

#include "QVSampleGame.h"
#include "QVStartupScripts.h"
#include "engine/math/Vec3.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptRuntime.h"
#include "script/ScriptTestSupport.h"

namespace {

class QVStartupScriptsTest : public ScriptTest {
protected:
    // Writing comes first so the scripts are already in the directory when startContext runs.
    QVStartupScriptsTest() {
        QVStartupScripts::write(directory.path());
        startContext();
    }
};

TEST_F(QVStartupScriptsTest, TheProjectsScriptsStartAContextWithEveryValueConstructor) {
    using C = QVBaseScriptContext::Constructor;
    // The streamed index names which of the six constructor kinds came back null.
    for (C index : {C::Vec3, C::Vec2, C::AABB, C::OBB, C::Ray, C::Rect})
        EXPECT_NE(context->constructor(index), nullptr) << static_cast<int>(index);
    // An empty result means no line from the runtime's error handler was logged during start-up.
    EXPECT_EQ(loggedStartingWith("QVScriptRuntime::errorHandler"), "");
    EXPECT_EQ(eval("typeof JSVec3 + typeof JSRect"), "functionfunction");
}

TEST_F(QVStartupScriptsTest, ValuesKeepNullComponentsAndGetTheirMethods) {
    // A null component is kept as null rather than turned into a number.
    EXPECT_EQ(eval("new JSVec3(1, null, 3).y === null"), "true");
    EXPECT_EQ(eval("new JSVec3(1, 2, 3).add(new JSVec3(1, 1, 1)).toString()"), "(2, 3, 4)");
    EXPECT_EQ(eval("new JSVec3(1, 0, 0).cross(new JSVec3(0, 1, 0)).toString()"), "(0, 0, 1)");
    // A 3-4-5 triangle: the square root of 9 + 16 is 5.
    EXPECT_EQ(eval("new JSVec2(3, 4).length()"), "5");
    EXPECT_EQ(eval("new JSRect(0, 0, 10, 5).contains(3, 4)"), "true");
    // Converting from the engine side must also yield an object; rooting it keeps the garbage
    // collector from reclaiming it while it is held.
    JS::RootedObject vector(cx(), vec3ToJs(*context, engine::Vec3(0, 3, 4)));
    ASSERT_NE(vector, nullptr);
}

TEST_F(QVStartupScriptsTest, TheSettingsBlockRoundTripsAndABrokenOneStartsAfresh) {
    eval("Settings.count = 3; Settings.name = 'Zoë';");
    const std::optional<std::string> json = context->settingsToJson();
    ASSERT_TRUE(json.has_value());
    // Keys come out in the order they were set, and the non-ASCII name is kept as written.
    EXPECT_EQ(*json, "{\"count\":3,\"name\":\"Zoë\"}");
    context->resetSettings();
    EXPECT_EQ(eval("JSON.stringify(Settings)"), "{}");
    context->jsonToSettings(*json);
    EXPECT_EQ(eval("Settings.count + Settings.name"), "3Zoë");
    EXPECT_TRUE(logged("JS Log: Settings restored: count, name ")) << "said from a reaction, after the call";
    // A malformed block is not merged: Settings comes back empty and a warning is logged instead
    // of keeping the restored values.
    context->jsonToSettings("{broken");
    EXPECT_EQ(eval("JSON.stringify(Settings)"), "{}");
    EXPECT_NE(loggedStartingWith("JS Log Warning: Settings could not be read, starting afresh: "), "");
}

TEST_F(QVStartupScriptsTest, TheHeapInUseAfterStartUpIsWellUnderTheCap) {
    // Collecting first makes the count cover only what start-up keeps alive, not its garbage.
    JS_GC(cx());
    const std::uint32_t bytes = JS_GetGCParameter(cx(), JSGC_BYTES);
    RecordProperty("heapBytesAfterStartUp", std::to_string(bytes));
    std::printf("heap in use after start-up: %u bytes\n", bytes);
    EXPECT_LT(bytes, QVScriptLimits::kHeapCapBytes / 4);
}

TEST(QVSampleGameScripts, TheSampleGameCarriesItsStartupScripts) {
    TempDirectory game;
    QVSampleGame::write(game.path());
    EXPECT_TRUE(std::filesystem::is_regular_file(game.file("scripts/init.js")));
    EXPECT_TRUE(std::filesystem::is_regular_file(game.file("scripts/Event.js")));
    EXPECT_TRUE(std::filesystem::is_regular_file(game.file("data/data.pkg")));
}

}  // namespace
