/*
 * Tests how the script runtime starts application contexts, reports start-up failures, looks up
 * value constructors, tracks contexts per engine context, shuts down and reads its time limit.
 * Most tests write init.js and Event.js into the fixture's directory, call startContext, and then
 * check what was thrown and which lines the log captured. Start-up failures of either script make
 * startContext throw a runtime_error that names the file. A missing or unusable constructor is
 * only logged. After shutDown, every call through the context or a native twin does nothing, and
 * getInstance throws.
 */
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script/QVBaseScriptContext.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptRuntime.h"
#include "script/ScriptTestSupport.h"

namespace {

using QVScriptRuntimeTest = ScriptTest;

// One start-up scenario. An empty eventJs leaves Event.js unwritten. A null thrown means
// startContext must return normally. loggedPrefix is the start of a line the log must contain
// either way.
struct StartupCase {
    const char* name;
    std::string initJs;
    std::string eventJs;
    const char* thrown;       // nullptr: the context starts
    const char* loggedPrefix;
};

// Makes gtest show the case's name in test output instead of the struct's raw bytes.
void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

class StartupFailures : public ScriptTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupFailures, AreReportedThroughTheRuntimesFallbackLine) {
    const StartupCase& c = GetParam();
    writeScript("init.js", c.initJs);
    // The fixture writes only init.js, so without eventJs the context starts with no Event.js at
    // all.
    if (!c.eventJs.empty()) writeScript("Event.js", c.eventJs);
    if (c.thrown) {
        try {
            startContext();
            // Reached only when startContext returned; a throw goes to the catch, which compares
            // the exact message.
            FAIL() << "the context started";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.thrown);
        }
    } else {
        EXPECT_NO_THROW(startContext());
    }
    // loggedStartingWith returns an empty string when no line matches, so comparing against ""
    // checks that some line did; the prefix is streamed so a failure names it.
    EXPECT_NE(loggedStartingWith(c.loggedPrefix), "") << c.loggedPrefix;
}

// Held as std::string so cases can append text to the fixture's init.js with +.
const std::string kInit = kFixtureInitJs;

// The first four cases fail a start-up script and must throw naming it. The last three start but
// log a constructor problem: JSRect turned into a number, an empty init.js so Vec3 is the first
// one missing, and a JSVec2 getter that throws, reported as "not found". The generator turns each
// case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    , StartupFailures,
    ::testing::Values(
        StartupCase{"InitSyntaxError", kInit + "function (", "", "QVBaseScriptContext - init.js error",
                    "QVScriptRuntime::errorHandler - JS error: SyntaxError: "},
        StartupCase{"InitThrows", kInit + "missingName.x = 1;", "", "QVBaseScriptContext - init.js error",
                    "QVScriptRuntime::errorHandler - JS error: ReferenceError: missingName is not defined"},
        StartupCase{"InitNotUtf8", kInit + "var s = '\xff\xfe';", "", "QVBaseScriptContext - init.js error",
                    "QVScriptRuntime::errorHandler - JS error: SyntaxError: "},
        StartupCase{"EventThrows", kInit, "throw new Error('boom');", "QVBaseScriptContext - Event.js error",
                    "QVScriptRuntime::errorHandler - JS error: Error: boom"},
        StartupCase{"RectIsANumber", kInit + "JSRect = 5;", "", nullptr,
                    "QVScriptRuntime::errorHandler - JS error: Error: Rect is not a constructor"},
        StartupCase{"Vec3Missing", "", "", nullptr,
                    "QVScriptRuntime::errorHandler - JS error: Error: Vec3 is not a constructor"},
        StartupCase{"Vec2ReadThrows",
                    "function JSVec3() {}\nObject.defineProperty(this, 'JSVec2', {get() { throw 1; }});", "",
                    nullptr, "QVScriptRuntime::errorHandler - JS error: Error: Vec2 constructor not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// JSRect is the only constructor overwritten, so the five looked up before it are found and Rect
// alone comes back null.
TEST_F(QVScriptRuntimeTest, ConstructorLookUpStopsAtTheFirstMissingOne) {
    writeScript("init.js", kFixtureInitJs + std::string("JSRect = 5;"));
    startContext();
    using C = QVBaseScriptContext::Constructor;
    for (C index : {C::Vec3, C::Vec2, C::AABB, C::OBB, C::Ray}) EXPECT_NE(context->constructor(index), nullptr);
    EXPECT_EQ(context->constructor(C::Rect), nullptr);
}

// "error Loading JS" means a start-up script is missing or failed, and names it.
TEST_F(QVScriptRuntimeTest, OnlyAStartupScriptMissingOrFailingIsAnErrorLoadingJs) {
    // A null script means its file is not written for that case.
    struct Case {
        const char* name;
        const char* initJs;   // nullptr: missing
        const char* eventJs;  // nullptr: missing
        std::vector<std::string> errors;
    };
    // Only a start-up script that is missing or fails yields an "error Loading JS" line, one per
    // case; when both run there must be none.
    const Case cases[] = {
        {"both run", kFixtureInitJs, "var Settings = {};", {}},
        {"init.js missing", nullptr, "var Settings = {};", {"error Loading JS: scripts/init.js is missing"}},
        {"Event.js missing", kFixtureInitJs, nullptr, {"error Loading JS: scripts/Event.js is missing"}},
        {"init.js fails", "function (", "var Settings = {};", {"error Loading JS: scripts/init.js failed"}},
        {"Event.js fails", kFixtureInitJs, "throw 1;", {"error Loading JS: scripts/Event.js failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the whole directory drops the fixture's init.js and the previous case's files,
        // so each case starts from no scripts.
        std::filesystem::remove_all(directory.file("scripts"));
        if (c.initJs) writeScript("init.js", c.initJs);
        if (c.eventJs) writeScript("Event.js", c.eventJs);
        // Only lines logged after this point belong to this case.
        const std::size_t before = log.lines().size();
        try {
            // Failing cases throw; the exception is ignored because only the log lines are
            // checked.
            startContext();
        } catch (const std::runtime_error&) {
        }
        const std::vector<std::string> lines = log.lines();
        std::vector<std::string> errors;
        for (std::size_t i = before; i < lines.size(); ++i)
            if (lines[i].find("error Loading JS") != std::string::npos) errors.push_back(lines[i]);
        EXPECT_EQ(errors, c.errors);
        // Destroys this case's context before the next one is created, so two never exist at the
        // same time.
        context.reset();
    }
}

// With no scripts directory, startContext still succeeds, but no Vec3 constructor is defined.
TEST_F(QVScriptRuntimeTest, MissingStartupFilesReadAsEmptyScripts) {
    std::filesystem::remove_all(directory.file("scripts"));
    EXPECT_NO_THROW(startContext());
    EXPECT_EQ(context->constructor(QVBaseScriptContext::Constructor::Vec3), nullptr);
}

// The second context registers on the same engine context. findContext keeps returning the first,
// and unregistering the second leaves the first's entry in place.
TEST_F(QVScriptRuntimeTest, TheFirstContextRegisteredForAnEngineContextStays) {
    startContext();
    QVScriptRuntime* runtime = QVScriptRuntime::getInstance();
    QVBaseScriptContext second;
    second.loadStartupScripts();
    EXPECT_EQ(runtime->findContext(cx()), context.get());
    runtime->unregisterContext(&second);
    EXPECT_EQ(runtime->findContext(cx()), context.get());
}

TEST_F(QVScriptRuntimeTest, AnEngineContextNeverRegisteredHasNoContext) {
    QVScriptRuntime* runtime = QVScriptRuntime::getInstance();
    EXPECT_EQ(runtime->findContext(cx()), nullptr);
    // The runtime's own address, cast, is used as a key that was never registered.
    EXPECT_EQ(runtime->findContext(reinterpret_cast<JSContext*>(runtime)), nullptr);
}

// Shuts the runtime down under a live context and twin, then checks that each later call is a
// no-op or returns an empty result.
TEST_F(QVScriptRuntimeTest, AfterShutDownNothingRunsAndReleasesDoNothing) {
    startContext();
    // TestTwin creates its JS object in its constructor, so one exists before shutDown.
    TestTwin native(context.get(), QVScriptClassId::Component, 1);
    ASSERT_NE(native.jsObject(), nullptr);

    QVScriptRuntime::shutDown();

    EXPECT_EQ(QVScriptRuntime::current(), nullptr);
    EXPECT_EQ(native.jsObject(), nullptr);
    // These calls have no result to check; they only have to return without effect.
    native.releaseJsObject();
    native.createJsObject(QVScriptClassId::Component, &native);
    EXPECT_EQ(native.jsObject(), nullptr);
    EXPECT_EQ(context->globalObject(), nullptr);
    EXPECT_FALSE(context->evaluate("1"));
    EXPECT_EQ(context->settingsToJson(), std::nullopt);
    context->jsonToSettings("{}");
    context->resetSettings();
    context->clearScripts();
    // Once shut down, the runtime is not started again on demand.
    EXPECT_THROW(QVScriptRuntime::getInstance(), std::runtime_error);
}

// An environment value and the time limit it must produce.
struct LimitCase {
    const char* value;  // nullptr: unset
    int timeLimitMs;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << (c.value ? c.value : "unset"); }

// No ScriptTest: fromEnvironment is a static reader and needs no context or directory.
class TimeLimitFromEnvironment : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TimeLimitFromEnvironment, ReadsMillisecondsOrKeepsTheDefault) {
    // The variable is set or cleared before reading and cleared afterwards, so no case leaks into
    // another.
    if (GetParam().value) ::setenv("QV_SCRIPT_TIME_LIMIT_MS", GetParam().value, 1);
    else ::unsetenv("QV_SCRIPT_TIME_LIMIT_MS");
    EXPECT_EQ(QVScriptLimits::fromEnvironment().timeLimitMs, GetParam().timeLimitMs);
    ::unsetenv("QV_SCRIPT_TIME_LIMIT_MS");
}

// "150" reads as 150 and "0" is accepted as 0. Unset, non-numeric, negative and suffixed values
// such as "12ms" all keep the 2000 ms default.
INSTANTIATE_TEST_SUITE_P(, TimeLimitFromEnvironment,
                         ::testing::Values(LimitCase{nullptr, 2000}, LimitCase{"150", 150}, LimitCase{"0", 0},
                                           LimitCase{"abc", 2000}, LimitCase{"-5", 2000}, LimitCase{"12ms", 2000}));

}  // namespace
