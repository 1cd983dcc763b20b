/*
 * Counts nested entries into script on the runtime's shared Calls record, where each guard takes
 * the next depth. Only the outermost guard (depth 1) starts and ends the watchdog's timing, clears
 * the interruption record, collects after a failed allocation and, if asked, runs queued promise
 * reactions. The static report functions take the pending exception off and build an error report
 * without running script. They then pass the message and report to QVScriptRuntime::errorHandler,
 * adding a fallback place when the report names no file.
 */
#include "script/QVScriptCallGuard.h"

#include <chrono>
#include <string>
#include <string_view>

#include <jsapi.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Interrupt.h>
#include <js/Promise.h>
#include <jsfriendapi.h>

#include "base/debugLog.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptWatchdog.h"

QVScriptCallGuard::QVScriptCallGuard(JSContext* cx, Reactions reactions)
    : cx_(cx), runtime_(QVScriptRuntime::current()), reactions_(reactions) {
    // A guard for another context, or with no runtime, stays inert: every query answers false and
    // the destructor does nothing.
    if (!runtime_ || runtime_->context() != cx) {
        runtime_ = nullptr;
        return;
    }
    QVScriptRuntime::Calls& calls = runtime_->calls_;
    startedWhileStopping_ = runtime_->stopping();
    // The shared depth rises here and falls in the destructor, so guards must end in the reverse
    // order they were made.
    depth_ = ++calls.depth;
    if (depth_ > 1) return;
    // Only the outermost guard starts the watchdog's timing; nested calls share its start.
    calls.outermostStart = std::chrono::steady_clock::now();
    runtime_->watchdog_->callStarted(calls.outermostStart);
}

QVScriptCallGuard::~QVScriptCallGuard() {
    if (!runtime_) return;
    // The pending exception is reported first, so the promise reactions run below start with none
    // pending.
    reportPendingException(cx_);
    QVScriptRuntime::Calls& calls = runtime_->calls_;
    if (interrupted()) {
        try {
            logInterruption();
        } catch (...) {  // a destructor: the line is lost, the call still ends
        }
    }
    // The code that called this one is script too: have it stop at its next check.
    if (stopped() && depth_ > 1) JS_RequestInterruptCallback(cx_);
    --calls.depth;
    if (depth_ > 1) return;

    runtime_->watchdog_->callEnded();
    // Clearing the record lets the next outermost call start with no interruption.
    calls.interruptedDepth = 0;
    calls.interruptedAt.clear();
    if (calls.outOfMemory) {
        calls.outOfMemory = false;
        JS_GC(cx_);
    }
    if (reactions_ == Reactions::RunAfter) runtime_->runReactions();
}

bool QVScriptCallGuard::interrupted() const {
    return runtime_ && !startedWhileStopping_ && runtime_->calls_.interruptedDepth == depth_;
}

bool QVScriptCallGuard::stopped() const {
    // Example: the watchdog stops code at depth 3, so interruptedDepth is 3; the guard at depth 3
    // is both interrupted and stopped, while those at depths 2 and 1 are stopped only, as 3 >= 2
    // and 3 >= 1.
    return runtime_ && runtime_->calls_.interruptedDepth != 0 && runtime_->calls_.interruptedDepth >= depth_;
}

bool QVScriptCallGuard::outOfMemory() const { return runtime_ && runtime_->calls_.outOfMemory; }

void QVScriptCallGuard::logInterruption() const {
    const QVScriptRuntime::Calls& calls = runtime_->calls_;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - calls.outermostStart);
    std::string line = "[JSAPI] script interrupted after " + std::to_string(elapsed.count()) + " ms";
    if (runtime_->watchdog_->interruptRequested() == QVScriptWatchdog::Reason::Memory) {
        // Integer division truncates: a growth of 1.5 MiB reports 1.
        const std::size_t grownMiB = runtime_->watchdog_->memoryGrowthBytes() / (1024 * 1024);
        line += ", resident memory grew by " + std::to_string(grownMiB) + " MiB";
    }
    if (!calls.interruptedAt.empty()) line += " [" + calls.interruptedAt + "]";
    debugLog("%s", line.c_str());
}

namespace {

bool placeOfScript(JSContext* cx, JSScript* script, std::string& fileName, unsigned& line) {
    const char* name = script ? JS_GetScriptFilename(script) : nullptr;
    if (!name) return false;
    fileName = name;
    // The line where the script begins, not the line where the exception was thrown.
    line = JS_GetScriptBaseLineNumber(cx, script);
    return true;
}

// Offers no place, so the report keeps only its own.
bool placeUnknown(std::string&, unsigned&) { return false; }

}  // namespace

void QVScriptCallGuard::reportPendingException(JSContext* cx) { reportPendingException(cx, placeUnknown); }

void QVScriptCallGuard::reportPendingException(JSContext* cx, JS::HandleValue calledFunction) {
    reportPendingException(cx, [&](std::string& fileName, unsigned& line) {
        if (!calledFunction.isObject()) return false;
        JS::RootedFunction function(cx, JS_GetObjectFunction(&calledFunction.toObject()));
        if (!function) return false;
        // Compiles a function that never ran; should that fail, its error is
        // dropped: the report is the call's.
        JSScript* script = JS_GetFunctionScript(cx, function);
        JS_ClearPendingException(cx);
        return placeOfScript(cx, script, fileName, line);
    });
}

void QVScriptCallGuard::reportPendingException(JSContext* cx, JS::HandleScript calledScript) {
    reportPendingException(cx, [&](std::string& fileName, unsigned& line) {
        return placeOfScript(cx, calledScript, fileName, line);
    });
}

void QVScriptCallGuard::reportPendingException(JSContext* cx, const PlaceOfCall& placeOfCall) {
    if (!JS_IsExceptionPending(cx)) return;
    JS::ExceptionStack exception(cx);
    // If the exception cannot be taken off, a generic message goes out with no report.
    if (!JS::StealPendingExceptionStack(cx, &exception)) {
        JS_ClearPendingException(cx);
        QVScriptRuntime::errorHandler(cx, "unknown error", nullptr);
        return;
    }
    reportException(cx, exception, "", placeOfCall);
}

void QVScriptCallGuard::reportUnhandledRejection(JSContext* cx, JS::HandleObject promise) {
    JSAutoRealm realm(cx, promise);
    JS::RootedValue reason(cx, JS::GetPromiseResult(promise));
    JS::RootedObject rejectedAt(cx, JS::GetPromiseResolutionSite(promise));
    const JS::ExceptionStack exception(cx, reason, rejectedAt);
    reportException(cx, exception, "unhandled rejection: ", placeUnknown);
}

void QVScriptCallGuard::reportException(JSContext* cx, const JS::ExceptionStack& exception, const char* prefix,
                                        const PlaceOfCall& placeOfCall) {
    // Reading the report must run no script: the thrown value could be anything.
    JS::ErrorReportBuilder builder(cx);
    const bool read = builder.init(cx, exception, JS::ErrorReportBuilder::NoSideEffects) && builder.report();
    // Clears anything that building the report left pending.
    JS_ClearPendingException(cx);
    JSErrorReport* report = read ? builder.report() : nullptr;
    // The thrown value's own text names the error's kind ("TypeError: a is undefined").
    const char* message = !report                   ? "unknown error"
                          : builder.toStringResult() ? builder.toStringResult().c_str()
                          : report->message()        ? report->message().c_str()
                                                     : "unknown error";
    std::string text;
    if (*prefix) {
        // A rejection says so once: "unhandled rejection: x", not "... uncaught exception: x".
        std::string_view rest(message);
        constexpr std::string_view kUncaught = "uncaught exception: ";
        // Example: "uncaught exception: 42" with the prefix "unhandled rejection: " becomes
        // "unhandled rejection: 42".
        if (rest.starts_with(kUncaught)) rest.remove_prefix(kUncaught.size());
        text.append(prefix).append(rest);
        // text lives to the end of the function, so message stays valid through the handler call.
        message = text.c_str();
    }
    // The exception is taken off already, so finding the place runs clear of it.
    std::string fileName;
    unsigned line = 0;
    // The fallback place is used only when a report exists and names no file; because && stops
    // early, placeOfCall runs only then.
    if (report && (!report->filename || !*report->filename) && placeOfCall(fileName, line))
        QVScriptRuntime::errorHandler(cx, message, report, fileName.c_str(), line);
    else
        QVScriptRuntime::errorHandler(cx, message, report);
    // Clears anything the handler or the place lookup left, so the caller sees no pending
    // exception.
    JS_ClearPendingException(cx);
}
