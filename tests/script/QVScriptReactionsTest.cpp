/*
 * Checks how promise reactions are run: after the outermost script call ends, in queue order,
 * under the time limit, and with unhandled rejections logged against their component and line. A
 * drain that throws, a context reset and a runtime shutdown are each checked to leave no stale
 * reactions behind. The fixture defines callBack for nested calls and reads the script's own log()
 * lines back from the captured log.
 */
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/QVLogSink.h"
#include "model/QVModelController.h"
#include "model/components/QVModelComponentScript.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptRuntime.h"
#include "script/ScriptTestSupport.h"

namespace {

class QVScriptReactionsTest : public ScriptTest {
protected:
    QVScriptReactionsTest() {
        startContext();
        defineFunction("callBack", guardedNative<callBack>, 1);
    }
    // Clears the shared model controller, so that models made during a test do not carry into the
    // next one.
    ~QVScriptReactionsTest() override { QVModelController::shared()->clean(); }

    // The lines the scripts wrote with log(), in order.
    std::vector<std::string> scriptLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.lines())
            if (line.starts_with("JS Log: ")) lines.push_back(line.substr(8));
        return lines;
    }

    int linesContaining(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.lines()) count += line.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(QVScriptReactionsTest, ThenAndAwaitReactionsRunInOrderOnceTheCallHasEnded) {
    ASSERT_TRUE(context->evaluate(
        "function start() {\n"
        "  log('start');\n"
        "  Promise.resolve(1).then(function (v) { log('then', v); return v + 1; })\n"
        "                    .then(function (v) { log('then', v); });\n"
        "  waitFor(5);\n"
        "  log('start ends');\n"
        "}\n"
        "async function waitFor(v) { log('async'); var got = await Promise.resolve(v); log('await', got); }"));
    EXPECT_EQ(callGlobal("start"), QVScriptCallOutcome::Succeeded);
    // The synchronous lines come first. Then the queue runs in order: the first then, the await
    // resume, and then the second then, which was queued only after the first returned.
    EXPECT_EQ(scriptLines(), (std::vector<std::string>{"start ", "async ", "start ends ", "then 1 ", "await 5 ",
                                                       "then 2 "}));
}

TEST_F(QVScriptReactionsTest, ANestedCallLeavesTheReactionsToTheOutermostCall) {
    ASSERT_TRUE(context->evaluate(
        "var order = [];\n"
        "function inner() { order.push('inner'); }\n"
        "function outer() {\n"
        "  Promise.resolve().then(function () { order.push('reaction'); });\n"
        "  callBack('inner');\n"
        "  order.push('outer ends');\n"
        "}"));
    EXPECT_EQ(callGlobal("outer"), QVScriptCallOutcome::Succeeded);
    // The reaction was queued before the inner call, yet it runs only after outer has ended,
    // because the nested call does not drain the queue.
    EXPECT_EQ(eval("order.join()"), "inner,outer ends,reaction");
}

TEST_F(QVScriptReactionsTest, AThrowInAReactionAndAnUnhandledRejectionAreLoggedWithTheirComponentAndLine) {
    // RunAfter drains the reactions once the evaluation ends. The reported lines are 3 for the
    // throw and 5 for the bare reject, while the caught rejection is not reported, so exactly two
    // lines are expected.
    evalAs(rockComponent("Mover"),
           "Promise.resolve().then(function () {\n"
           "  log('reaction runs');\n"
           "  throw new Error('in reaction');\n"
           "});\n"
           "Promise.reject('refused');\n"
           "Promise.reject(new Error('handled')).catch(function (e) { log('caught', e.message); });",
           QVScriptCallGuard::Reactions::RunAfter);
    EXPECT_TRUE(logged("JS Log: reaction runs "));
    EXPECT_TRUE(logged("JS Log: caught handled "));
    EXPECT_TRUE(logged("JS Error [asset: Rock, component: Mover, line: 3] - unhandled rejection: Error: in reaction"))
        << testing::PrintToString(log.lines());
    EXPECT_TRUE(logged("JS Error [asset: Rock, component: Mover, line: 5] - unhandled rejection: refused"))
        << testing::PrintToString(log.lines());
    EXPECT_EQ(linesContaining("unhandled rejection"), 2);
    EXPECT_EQ(eval("'runs on'"), "runs on");
}

TEST_F(QVScriptReactionsTest, ARejectionHandledByALaterReactionOfTheSameCallIsNotLogged) {
    ASSERT_TRUE(context->evaluate(
        "var late = Promise.reject(new Error('late'));\n"
        "Promise.resolve().then(function () { late.catch(function () { log('handled late'); }); });"));
    EXPECT_TRUE(logged("JS Log: handled late "));
    EXPECT_EQ(linesContaining("unhandled rejection"), 0);
}

TEST_F(QVScriptReactionsTest, ADynamicImportIsARejectionNotACrash) {
    // Both imports reject. The one without a handler gives the single unhandled-rejection line,
    // and the caught one logs its message.
    ASSERT_TRUE(context->evaluate(
        "import('x.js').then(function () { log('imported'); });\n"
        "import('y.js').catch(function () { log('no modules here'); });"));
    EXPECT_TRUE(logged("JS Log: no modules here "));
    EXPECT_FALSE(logged("JS Log: imported "));
    EXPECT_EQ(linesContaining("unhandled rejection: "), 1) << testing::PrintToString(log.lines());
}

TEST_F(QVScriptReactionsTest, AnEndlessChainOfReactionsIsInterruptedAndDropped) {
    QVScriptLimits limits;
    limits.timeLimitMs = 150;
    QVScriptRuntime::getInstance()->setLimits(limits);
    ASSERT_TRUE(context->evaluate(
        "var turns = 0;\n"
        "function again() {\n"
        "  turns++; Promise.resolve().then(again);\n"
        "}"));
    // Each reaction queues another, so only the time limit ends the drain. The call itself still
    // counts as Succeeded.
    EXPECT_EQ(callGlobal("again"), QVScriptCallOutcome::Succeeded);
    EXPECT_NE(loggedStartingWith("[JSAPI] script interrupted after "), "");
    const int turns = std::stoi(eval("turns"));
    EXPECT_GT(turns, 1);
    ASSERT_TRUE(context->evaluate("log('runs on')"));
    // The next evaluation runs, but turns does not change, because the rest of the chain was
    // discarded at the interruption.
    EXPECT_EQ(eval("turns"), std::to_string(turns)) << "what was left of the chain is dropped";
    EXPECT_TRUE(logged("JS Log: runs on "));
}

// A line the drain writes can throw (no memory left to build it), which ends
// the drain; it must leave the queue to the next one.
TEST_F(QVScriptReactionsTest, ADrainEndedByAThrowLeavesLaterReactionsToRun) {
    allowTimeToFillTheHeap();
    auto thrown = std::make_shared<bool>(false);
    // Throws bad_alloc once, on the first "promise reactions stopped" line, so that writing that
    // line ends the drain with a throw.
    QVLogSink::setCapture([thrown](std::string_view line) {
        if (*thrown || !line.starts_with("[JSAPI] promise reactions stopped")) return;
        *thrown = true;
        throw std::bad_alloc();
    });
    ASSERT_TRUE(context->evaluate(
        "Promise.resolve().then(function () { var held = []; for (;;) held.push('s' + held.length); });\n"
        "Promise.resolve().then(function () { log('dropped'); });"));
    ASSERT_TRUE(*thrown);
    ASSERT_TRUE(context->evaluate(
        "var later = [];\n"
        "Promise.resolve().then(function () { later.push('then'); });\n"
        "(async function () { await null; later.push('await'); })();"));
    // Both a then and an await queued later still run in order, so the throw did not leave the
    // queue stuck.
    EXPECT_EQ(eval("later.join()"), "then,await");
}

// The test's own guard holds reactions back, as native code does while it makes a value.
TEST_F(QVScriptReactionsTest, ReactionsLeftQueuedGoWithTheirContext) {
    EXPECT_EQ(eval("Promise.resolve().then(function () { log('stale'); }); Promise.reject(1); 'queued'"), "queued");
    // Discarding the context drops its queued reaction and rejection: neither "stale" nor an
    // unhandled rejection appears in the new context.
    context.reset();
    startContext();
    ASSERT_TRUE(context->evaluate("log('fresh')"));
    EXPECT_TRUE(logged("JS Log: fresh "));
    EXPECT_FALSE(logged("JS Log: stale "));
    EXPECT_EQ(linesContaining("unhandled rejection"), 0);
}

// Under LeakSanitizer this test fails on a job or promise the shut-down leaves behind.
TEST_F(QVScriptReactionsTest, ReactionsLeftQueuedAtShutDownAreDropped) {
    EXPECT_EQ(eval("Promise.resolve().then(function () { log('never'); }); Promise.reject(1); 'queued'"), "queued");
    // Shutting down drops the queue without running the reaction.
    QVScriptRuntime::shutDown();
    EXPECT_FALSE(logged("JS Log: never "));
}

}  // namespace
