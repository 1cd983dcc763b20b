/*
 * Checks the runtime's limits on scripts: recursion depth, the heap cap, the time limit and the
 * resident-memory budget. Each test drives a script past one limit, then expects a logged report
 * and a context that still runs the next evaluation or call. Limits are set either through the
 * runtime singleton's setLimits or, for the time limit, through an environment variable read when
 * the context starts. callBack lets a script call script functions again through native code.
 */
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <js/PropertyAndElement.h>

#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"
#include "script/ScriptTestSupport.h"
#include "support/Sanitized.h"

namespace {

class QVScriptLimitsTest : public ScriptTest {
protected:
    // Defines callBack after the context exists, so that scripts can re-enter script code through
    // a guarded native.
    void start() {
        startContext();
        defineFunction("callBack", guardedNative<callBack>, 1);
    }

    // Replaces the runtime-wide limits with these two values, leaving the other fields at their
    // defaults.
    void limit(int timeLimitMs, std::size_t memoryBudgetBytes) {
        QVScriptLimits limits;
        limits.timeLimitMs = timeLimitMs;
        limits.memoryBudgetBytes = memoryBudgetBytes;
        QVScriptRuntime::getInstance()->setLimits(limits);
    }
};

TEST_F(QVScriptLimitsTest, RunawayRecursionIsAReportedScriptError) {
    start();
    // "<failed>" is what eval gives when the evaluation fails; the following evaluation shows that
    // the context runs on.
    EXPECT_EQ(eval("function f(n) { return f(n + 1) + 1; } f(0)"), "<failed>");
    EXPECT_TRUE(logged("E: InternalError: too much recursion"));
    EXPECT_EQ(eval("1 + 1"), "2");
}

// Each hop goes through a native call. The call still counts as Succeeded, and depth above 10
// shows that recursion went well past a few levels before being stopped.
TEST_F(QVScriptLimitsTest, RecursionThroughNativeCallsIsStoppedToo) {
    start();
    eval("var depth = 0; function again() { depth++; callBack('again'); }");
    EXPECT_EQ(callGlobal("again"), QVScriptCallOutcome::Succeeded);
    EXPECT_TRUE(logged("E: InternalError: too much recursion"));
    EXPECT_GT(std::stoi(eval("depth")), 10);
    EXPECT_EQ(eval("1 + 1"), "2");
}

TEST_F(QVScriptLimitsTest, PastTheHeapCapAScriptFailsAndTheNextCallRuns) {
    start();
    // A 30-second time limit, so that the heap cap, not the clock, is what stops the loop.
    limit(30000, QVScriptLimits::kDefaultMemoryBudgetBytes);
    EXPECT_EQ(eval("(function () { var all = []; for (;;) all.push([{}, {}, {}, {}, {}, {}, {}, {}]); })()"),
              "<failed>");
    EXPECT_TRUE(logged("JS Log Error: Out of Memory"));
    EXPECT_NE(loggedStartingWith("E: uncaught exception: out of memory"), "");
    EXPECT_EQ(eval("var kept = []; for (var i = 0; i < 1000; i++) kept.push({i: i}); kept.length"), "1000");
}

TEST_F(QVScriptLimitsTest, AnEndlessLoopIsInterruptedWithItsLineAndScriptsRunOn) {
    ::setenv("QV_SCRIPT_TIME_LIMIT_MS", "150", 1);
    start();
    ::unsetenv("QV_SCRIPT_TIME_LIMIT_MS");
    eval("function spin() {\n  var n = 0;\n  while (true) { n++; }\n}\nfunction quick() { return 3; }");
    EXPECT_EQ(callGlobal("spin"), QVScriptCallOutcome::Interrupted);
    const std::string line = loggedStartingWith("[JSAPI] script interrupted after ");
    ASSERT_NE(line, "");
    EXPECT_NE(line.find(" ms [line: 3]"), std::string::npos) << line;
    const int ms = std::stoi(line.substr(std::string("[JSAPI] script interrupted after ").size()));
    EXPECT_GE(ms, 150);
    EXPECT_LT(ms, 1500);
    EXPECT_EQ(callGlobal("quick"), QVScriptCallOutcome::Succeeded);
    EXPECT_EQ(eval("quick() + 1"), "4");
}

TEST_F(QVScriptLimitsTest, AnInterruptedInnerCallStopsTheScriptThatMadeIt) {
    start();
    limit(150, 0);
    eval("var after = false, next = false; function inner() { for (;;) {} }"
         "function neighbour() { next = true; }"
         "function outer() { callBack('inner', 'neighbour'); after = true; for (;;) {} }");
    EXPECT_EQ(callGlobal("outer"), QVScriptCallOutcome::Failed);
    EXPECT_EQ(eval("after + ' ' + next"), "false false");
    const std::string line = loggedStartingWith("[JSAPI] script interrupted after ");
    EXPECT_NE(line.find("[line: 1]"), std::string::npos) << line;
    int interruptions = 0;
    for (const std::string& logged : log.lines()) interruptions += logged.rfind("[JSAPI] script interrupted", 0) == 0;
    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(eval("'runs on'"), "runs on");
}

TEST_F(QVScriptLimitsTest, ArrayGrowthPastTheMemoryBudgetIsInterrupted) {
    // Should the watchdog fail, the process runs out of address space instead of the machine.
    // A sanitizer's shadow alone reserves more than the cap, so there the cap is left off.
#if !QV_SANITIZED
    rlimit addressSpace{4ull << 30, 4ull << 30};
    // Caps the address space at 4 GiB (4 << 30 bytes), both the soft and the hard limit.
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &addressSpace), 0);
#endif
    start();
    // A 64 MiB budget with a 60-second clock, so that the memory check is what interrupts the
    // loop; the log line must name the growth.
    limit(60000, 64u << 20);
    EXPECT_EQ(eval("(function () { var numbers = []; for (var i = 0; ; i++) numbers.push(i); })()"), "<failed>");
    const std::string line = loggedStartingWith("[JSAPI] script interrupted after ");
    EXPECT_NE(line.find(", resident memory grew by "), std::string::npos) << line;
    EXPECT_EQ(eval("'runs on'"), "runs on");
}

}  // namespace
