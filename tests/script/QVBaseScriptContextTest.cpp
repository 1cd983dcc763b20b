/*
 * Tests the global helpers and call paths that a started script context gives scripts: the log,
 * warning and error functions, HSVtoRGB, bezierPoint, calls into script objects, and how uncaught
 * errors are reported. Each fixture starts a context and records every line passed to its log
 * listener in heard, alongside the shared log that logged and loggedStartingWith search. Error
 * reports are checked for the asset or scene and component they name, which come from the file
 * name a script is evaluated under, and for how often a repeated error reaches the log.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include "model/QVModelController.h"
#include "model/components/QVModelComponentScript.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptContext.h"
#include "script/ScriptTestSupport.h"

namespace {

class QVBaseScriptContextTest : public ScriptTest {
protected:
    // The listener is set right after the context starts, so every line the context reports during
    // the test lands in heard.
    QVBaseScriptContextTest() {
        startContext();
        context->setLogListener([this](const std::string& text) { heard.push_back(text); });
    }

    // Lines passed to the context's log listener, in order; unlike the shared log, it holds only
    // what the context itself reports.
    std::vector<std::string> heard;
};

// One log call: the script run, the full line expected in the shared log, and the shorter line the
// listener receives, which has a W: or E: prefix for warnings and errors and none for log.
struct LogCase {
    const char* script;
    const char* line;
    const char* heard;
};

// Gives each parameterised case its script text as its name in test output.
void PrintTo(const LogCase& c, std::ostream* out) { *out << c.script; }

class GlobalLogFunctions : public QVBaseScriptContextTest, public ::testing::WithParamInterface<LogCase> {};

// Each argument is written as text followed by one space, so 'a', 5 becomes "a 5 " with a trailing
// space. Percent signs and format codes stay literal, and an object goes through its own toString.
TEST_P(GlobalLogFunctions, WriteEachArgumentAndASpaceAsLiteralText) {
    EXPECT_EQ(eval(GetParam().script), "undefined");
    EXPECT_TRUE(logged(GetParam().line)) << GetParam().line;
    EXPECT_EQ(heard, std::vector<std::string>{GetParam().heard});
}

// The empty first argument leaves the instantiation without a prefix, so test names start with the
// suite name.
INSTANTIATE_TEST_SUITE_P(
    , GlobalLogFunctions,
    ::testing::Values(LogCase{"log('a', 5)", "JS Log: a 5 ", "a 5 "},
                      LogCase{"warning('x')", "JS Log Warning: x ", "W: x "},
                      LogCase{"error('e', null, 2.5)", "JS Log Error: e null 2.5 ", "E: e null 2.5 "},
                      LogCase{"log('100% %s %d')", "JS Log: 100% %s %d ", "100% %s %d "},
                      LogCase{"log('Zoë ✓')", "JS Log: Zoë ✓ ", "Zoë ✓ "},
                      LogCase{"log({toString() { return 'mine'; }})", "JS Log: mine ", "mine "}));

// With no arguments nothing is written at all, neither an empty line nor a bare prefix.
TEST_F(QVBaseScriptContextTest, LogWithoutArgumentsLogsNothing) {
    eval("log(); warning(); error();");
    EXPECT_EQ(loggedStartingWith("JS Log"), "");
    EXPECT_TRUE(heard.empty());
}

struct HsvCase {
    const char* call;
    const char* rgb;
};

void PrintTo(const HsvCase& c, std::ostream* out) { *out << c.call; }

class HsvToRgb : public QVBaseScriptContextTest, public ::testing::WithParamInterface<HsvCase> {};

TEST_P(HsvToRgb, GivesByteChannels) {
    EXPECT_EQ(eval(std::string("var c = ") + GetParam().call + "; [c.r, c.g, c.b].join()"), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(, HsvToRgb,
                         ::testing::Values(HsvCase{"HSVtoRGB(0, 1, 1)", "255,0,0"},
                                           HsvCase{"HSVtoRGB(1, 1, 1)", "255,0,0"},
                                           HsvCase{"HSVtoRGB(0.5, 0, 0.5)", "127,127,127"},
                                           HsvCase{"HSVtoRGB(0.5, 1, 1)", "0,255,255"},
                                           HsvCase{"HSVtoRGB(0.75, 0.5, 1)", "191,127,255"},
                                           HsvCase{"HSVtoRGB(NaN, 1, 1)", "255,0,0"}));

// With fewer than three arguments the call fails with this message rather than treating the
// missing one as zero.
TEST_F(QVBaseScriptContextTest, HsvToRgbNeedsThreeArguments) {
    EXPECT_EQ(attempt("HSVtoRGB(1, 2)"), "expecting 3 arguments - H, S, V");
}

// The four points are a cubic curve. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so y = 3/8
// × 2 + 1/8 × 4 = 1.25 and z = 3/8 × 2 + 1/8 × 6 = 1.5.
TEST_F(QVBaseScriptContextTest, BezierPointRunsFromTheFirstToTheLastPoint) {
    const std::string points = "{x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0}, {x: 2, y: 2, z: 2}, {x: 2, y: 4, z: 6}";
    auto at = [&](const char* t) {
        return eval("var p = bezierPoint(" + std::string(t) + ", " + points + "); [p.x, p.y, p.z].join()");
    };
    EXPECT_EQ(at("0"), "0,0,0");
    EXPECT_EQ(at("1"), "2,4,6");
    EXPECT_EQ(at("0.5"), "1,1.25,1.5");
    // Fewer than four points give undefined, not a point.
    EXPECT_EQ(eval("bezierPoint(0, {}, {}, {})"), "undefined");
    // Arguments that are not objects, and coordinates an object lacks, count as zero: at t = 1 the
    // result is the last point, {x: 1}, read as 1,0,0.
    EXPECT_EQ(eval("var p = bezierPoint(1, 5, 'a', null, {x: 1}); [p.x, p.y, p.z].join()"), "1,0,0");
}

TEST_F(QVBaseScriptContextTest, AMissingRequiredFunctionIsAWarningAnOptionalOneIsSilent) {
    JS::RootedObject object(cx());
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue("({ update() { return 7; } })", &value));
    object = &value.toObject();
    JS::RootedValue result(cx());

    // callFunction treats the method as required, so its absence is logged as a warning and the
    // call reports false.
    EXPECT_FALSE(context->callFunction(object, "signal", JS::HandleValueArray::empty()));
    EXPECT_TRUE(logged("W: [JSAPI]: method \"signal\" not found"));
    EXPECT_EQ(heard, std::vector<std::string>{"W: [JSAPI]: method \"signal\" not found"});

    // With the last argument true the method is optional: call answers Missing and nothing more
    // reaches the listener, which still holds only the one warning.
    EXPECT_EQ(context->call(object, "start", JS::HandleValueArray::empty(), &result, true), QVScriptCallOutcome::Missing);
    EXPECT_EQ(heard.size(), 1u);

    EXPECT_TRUE(context->callFunctionWithResult(object, "update", JS::HandleValueArray::empty(), &result));
    EXPECT_EQ(result.toInt32(), 7);
    JS::RootedObject none(cx());
    // A null object is refused with false rather than being looked up.
    EXPECT_FALSE(context->callFunction(none, "update", JS::HandleValueArray::empty()));
}

// A thrown exception is reported through the error prefix and cleared, so the next call on the
// same object succeeds.
TEST_F(QVBaseScriptContextTest, AFunctionThatThrowsIsReportedAndTheNextCallRuns) {
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue("({ fail() { throw new TypeError('bad'); }, ok() { return 1; } })", &value));
    JS::RootedObject object(cx(), &value.toObject());
    JS::RootedValue result(cx());
    EXPECT_EQ(context->call(object, "fail", JS::HandleValueArray::empty(), &result), QVScriptCallOutcome::Failed);
    EXPECT_TRUE(logged("E: TypeError: bad"));
    EXPECT_EQ(context->call(object, "ok", JS::HandleValueArray::empty(), &result), QVScriptCallOutcome::Succeeded);
}

struct ReportCase {
    const char* name;
    const char* ownerClass;  // nullptr: the component has no parent
    // With "id" the file name is the component's numeric id, the name the context looks the
    // component up by when it reports an error.
    const char* fileName;    // "id": the component's id
    const char* line;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class ErrorReports : public QVBaseScriptContextTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ErrorReports, NameTheComponentOfTheScriptFile) {
    QVModelController* controller = QVModelController::shared();
    auto component = controller->createModel("QVModelComponentScript");
    component->setName("Mover");
    controller->addModel(component);
    if (GetParam().ownerClass) {
        auto owner = controller->createModel(GetParam().ownerClass);
        owner->setName("Rock");
        owner->appendChild(component);
        controller->addModel(owner);
    }
    // The id is written in decimal, so the file name matches what the context parses back.
    const std::string file = std::string(GetParam().fileName) == "id" ? std::to_string(component->id())
                                                                    : GetParam().fileName;
    evalAs(file, "var a = 1;\n\nthrow new Error('boom');");
    EXPECT_TRUE(logged(GetParam().line)) << GetParam().line;
    // Cleans the controller so the models made here do not reach the next case.
    controller->clean();
}

INSTANTIATE_TEST_SUITE_P(
    , ErrorReports,
    ::testing::Values(
        ReportCase{"Asset", "QVModelAssetActor", "id", "JS Error [asset: Rock, component: Mover, line: 3] - Error: boom"},
        ReportCase{"Scene", "QVModelScene", "id", "JS Error [scene: Rock, component: Mover, line: 3] - Error: boom"},
        ReportCase{"OtherOwner", "QVModelScreen", "id", "E: Error: boom"},
        ReportCase{"NoOwner", nullptr, "id", "E: Error: boom"},
        ReportCase{"NotANumber", "QVModelAssetActor", "12abc", "E: Error: boom"},
        ReportCase{"NoSuchModel", "QVModelAssetActor", "4000000000", "E: Error: boom"},
        ReportCase{"TooBig", "QVModelAssetActor", "99999999999", "E: Error: boom"}),
    [](const auto& info) { return std::string(info.param.name); });

// Left to itself the engine saves the stack of a thrown value for the first
// fifty throws of a realm only (caught ones count too).
TEST_F(QVBaseScriptContextTest, AnUncaughtValueIsPlacedAtItsThrowHoweverManyThrowsCameBefore) {
    evalAs(rockComponent("Mover"),
           "var mover = {\n"
           "    update: function (kind) {\n"
           "        if (kind === 1) throw 'late';\n"
           "        if (kind === 2) throw new Error('late');\n"
           "    }\n"
           "};\n"
           "function throwAndCatch(times) { for (var i = 0; i < times; ++i) { try { throw i; } catch (e) {} } }");
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue("mover", &value));
    JS::RootedObject mover(cx(), &value.toObject());
    const auto update = [&](int kind) {
        JS::RootedValueArray<1> args(cx());
        args[0].setInt32(kind);
        JS::RootedValue result(cx());
        return context->call(mover, "update", args, &result);
    };

    EXPECT_EQ(update(1), QVScriptCallOutcome::Failed);
    // Sixty caught throws run between the first and second uncaught ones; none of them is
    // reported.
    EXPECT_EQ(eval("throwAndCatch(60)"), "undefined");
    EXPECT_EQ(update(1), QVScriptCallOutcome::Failed);
    EXPECT_EQ(update(2), QVScriptCallOutcome::Failed);
    std::vector<std::string> reports;
    // Only error reports are kept, in either the located form or the plain E: form, so the
    // comparison ignores other log lines.
    for (const std::string& line : log.lines())
        if (line.starts_with("JS Error [") || line.starts_with("E: ")) reports.push_back(line);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "JS Error [asset: Rock, component: Mover, line: 3] - uncaught exception: late",
                           "JS Error [asset: Rock, component: Mover, line: 3] - uncaught exception: late "
                           "(2 times so far)",
                           "JS Error [asset: Rock, component: Mover, line: 4] - Error: late",
                       }));
    QVModelController::shared()->clean();
}

// 100 throws: lines at the 1st, 2nd, 4th, ... and 64th, log2(100) + 1 of them.
TEST_F(QVBaseScriptContextTest, AnErrorMetAgainAndAgainIsLoggedAtItsFirstTimeAndEachDoubling) {
    const auto scriptOf = [](const std::string& name) {
        return "var " + name + " = {\n  update: function (n) { throw new Error('throw ' + n); },\n" +
               "  other: function () { throw new Error('other'); }\n};";
    };
    evalAs(rockComponent("Mover"), scriptOf("mover"));
    evalAs(rockComponent("Pusher"), scriptOf("pusher"));
    const auto call = [&](const char* object, const char* name, int n) {
        JS::RootedValue value(cx());
        ASSERT_TRUE(evalValue(object, &value));
        JS::RootedObject target(cx(), &value.toObject());
        JS::RootedValueArray<1> args(cx());
        args[0].setInt32(n);
        JS::RootedValue result(cx());
        EXPECT_EQ(context->call(target, name, args, &result), QVScriptCallOutcome::Failed);
    };
    // The messages differ, throw 1 to throw 100, yet all are counted as one error, since they come
    // from the same component and line. Of the hundred, only throws 1, 2, 4, 8, 16, 32 and 64 are
    // logged.
    for (int n = 1; n <= 100; ++n) call("mover", "update", n);
    call("mover", "other", 0);
    call("pusher", "update", 1);
    const std::string at = "JS Error [asset: Rock, component: Mover, line: 2] - Error: throw ";
    // A different line in the same component, and the same line in another component, each start a
    // count of their own and are logged at their first time.
    const std::vector<std::string> expected = {
        at + "1", at + "2 (2 times so far)", at + "4 (4 times so far)", at + "8 (8 times so far)",
        at + "16 (16 times so far)", at + "32 (32 times so far)", at + "64 (64 times so far)",
        "JS Error [asset: Rock, component: Mover, line: 3] - Error: other",
        "JS Error [asset: Rock, component: Pusher, line: 2] - Error: throw 1",
    };
    EXPECT_EQ(heard, expected);
    QVModelController::shared()->clean();
}

}  // namespace
