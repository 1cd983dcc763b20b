#include "script/QVScriptCallGuard.h"

#include <chrono>
#include <string>

#include <jsapi.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Interrupt.h>
#include <jsfriendapi.h>

#include "base/debugLog.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptWatchdog.h"

QVScriptCallGuard::QVScriptCallGuard(JSContext* cx) : cx_(cx), runtime_(QVScriptRuntime::current()) {
    if (!runtime_ || runtime_->context() != cx) {
        runtime_ = nullptr;
        return;
    }
    QVScriptRuntime::Calls& calls = runtime_->calls_;
    startedWhileStopping_ = runtime_->stopping();
    depth_ = ++calls.depth;
    if (depth_ > 1) return;
    calls.outermostStart = std::chrono::steady_clock::now();
    runtime_->watchdog_->callStarted(calls.outermostStart);
}

QVScriptCallGuard::~QVScriptCallGuard() {
    if (!runtime_) return;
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
    calls.interruptedDepth = 0;
    calls.interruptedAt.clear();
    if (calls.outOfMemory) {
        calls.outOfMemory = false;
        JS_GC(cx_);
    }
}

bool QVScriptCallGuard::interrupted() const {
    return runtime_ && !startedWhileStopping_ && runtime_->calls_.interruptedDepth == depth_;
}

bool QVScriptCallGuard::stopped() const {
    return runtime_ && runtime_->calls_.interruptedDepth != 0 && runtime_->calls_.interruptedDepth >= depth_;
}

void QVScriptCallGuard::logInterruption() const {
    const QVScriptRuntime::Calls& calls = runtime_->calls_;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - calls.outermostStart);
    std::string line = "[JSAPI] script interrupted after " + std::to_string(elapsed.count()) + " ms";
    if (runtime_->watchdog_->interruptRequested() == QVScriptWatchdog::Reason::Memory) {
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
    line = JS_GetScriptBaseLineNumber(cx, script);
    return true;
}

}  // namespace

void QVScriptCallGuard::reportPendingException(JSContext* cx) {
    reportPendingException(cx, [](std::string&, unsigned&) { return false; });
}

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
    if (!JS::StealPendingExceptionStack(cx, &exception)) {
        JS_ClearPendingException(cx);
        QVScriptRuntime::errorHandler(cx, "unknown error", nullptr);
        return;
    }
    // Reading the report must run no script: the thrown value could be anything.
    JS::ErrorReportBuilder builder(cx);
    if (!builder.init(cx, exception, JS::ErrorReportBuilder::NoSideEffects) || !builder.report()) {
        JS_ClearPendingException(cx);
        QVScriptRuntime::errorHandler(cx, "unknown error", nullptr);
        return;
    }
    // The thrown value's own text names the error's kind ("TypeError: a is undefined").
    JSErrorReport* report = builder.report();
    const char* message = builder.toStringResult() ? builder.toStringResult().c_str()
                          : report->message()     ? report->message().c_str()
                                                  : "unknown error";
    // The exception is taken off already, so finding the place runs clear of it.
    std::string fileName;
    unsigned line = 0;
    if ((!report->filename || !*report->filename) && placeOfCall(fileName, line))
        QVScriptRuntime::errorHandler(cx, message, report, fileName.c_str(), line);
    else
        QVScriptRuntime::errorHandler(cx, message, report);
    JS_ClearPendingException(cx);
}
