/*
 * Owns the process's single engine context and the state around it. getInstance creates it once;
 * shutDown releases every listed root owner, clears the context map, destroys the runtime and
 * shuts the engine down, after which getInstance throws. The engine's error, warning,
 * out-of-memory and interrupt callbacks are static and find the runtime through current(), sending
 * reports to the script context registered for the engine context or else to the log. Root owners
 * sit on an intrusive doubly linked list headed by rootOwners_, with the links kept in each owner.
 * The calls_ record, kept by the call guard, decides whether collection, reactions and interrupts
 * act now.
 */
#include "script/QVScriptRuntime.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <jsapi.h>
#include <js/ErrorReport.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/MemoryCallbacks.h>
#include <js/Principals.h>
#include <js/Stack.h>
#include <js/Warnings.h>

#include "base/debugLog.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptReactions.h"
#include "script/QVScriptRootOwner.h"
#include "script/QVScriptWatchdog.h"

namespace {

const char kCreationError[] = "QVScriptRuntime - unable to create JS runtime";

// Process-wide state that outlives any one runtime: shutDown stays true after the instance is
// gone, which is what makes getInstance refuse to build a second engine.
struct Process {
    QVScriptRuntime* instance = nullptr;
    bool engineInitialised = false;
    bool shutDown = false;
};

Process& process() {
    static Process state;
    return state;
}

// The quota keeps well inside the main thread's stack, however small that is.
std::size_t nativeStackQuota() {
    rlimit limit{};
    // An unreadable or unlimited stack limit gives nothing to scale by, so the constant is used as
    // it is.
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return QVScriptLimits::kNativeStackQuotaBytes;
    }
    // A quarter of the soft limit, capped at the constant: an 8 MiB stack gives min(1 MiB, 2 MiB)
    // = 1 MiB, and a 2 MiB stack gives 512 KiB.
    return std::min<std::size_t>(QVScriptLimits::kNativeStackQuotaBytes, limit.rlim_cur / 4);
}

}  // namespace

// Nothing else of the engine tells these from others here: no security
// callbacks are set, every stack quota is the same and the compilers are on
// for all code.
class QVScriptPrincipals final : public JSPrincipals {
public:
    // The runtime's own hold: the realms' releases never bring the count to
    // zero, which would ask the engine for a destroy callback it does not have.
    QVScriptPrincipals() { JS_HoldPrincipals(this); }
    bool write(JSContext*, JSStructuredCloneWriter*) override { return false; }
    bool isSystemOrAddonPrincipal() override { return false; }
};

QVScriptLimits QVScriptLimits::fromEnvironment() {
    QVScriptLimits limits;
    if (const char* text = std::getenv("QV_SCRIPT_TIME_LIMIT_MS")) {
        const std::string_view value(text);
        int ms = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The whole text must parse as a non-negative integer: "250" sets 250 ms and "0" turns the
        // limit off, while "250ms" stops parsing at "m" and "-5" is negative, so both are logged
        // and the default 2000 stays.
        if (error == std::errc() && end == value.data() + value.size() && ms >= 0) {
            limits.timeLimitMs = ms;
        } else {
            debugLog("[JSAPI] QV_SCRIPT_TIME_LIMIT_MS is not a number of milliseconds: %s", text);
        }
    }
    return limits;
}

QVScriptRuntime* QVScriptRuntime::getInstance() {
    Process& state = process();
    if (state.instance) return state.instance;
    if (state.shutDown) throw std::runtime_error(kCreationError);
    // The engine is initialised at most once per process; if the context then fails, a later call
    // retries only the context.
    if (!state.engineInitialised) {
        if (!JS_Init()) throw std::runtime_error(kCreationError);
        state.engineInitialised = true;
    }
    JSContext* cx = JS_NewContext(QVScriptLimits::kHeapCapBytes);
    if (!cx) throw std::runtime_error(kCreationError);
    // A context without its self-hosted code is destroyed before the throw, so no half-made
    // context is left behind.
    if (!JS::InitSelfHostedCode(cx)) {
        JS_DestroyContext(cx);
        throw std::runtime_error(kCreationError);
    }
    state.instance = new QVScriptRuntime(cx, QVScriptLimits::fromEnvironment());
    return state.instance;
}

QVScriptRuntime* QVScriptRuntime::current() { return process().instance; }

QVBaseScriptContext* QVScriptRuntime::contextOf(JSContext* cx) {
    QVScriptRuntime* runtime = current();
    return runtime ? runtime->findContext(cx) : nullptr;
}

QVScriptRuntime::QVScriptRuntime(JSContext* cx, const QVScriptLimits& limits)
    : cx_(cx), principals_(std::make_unique<QVScriptPrincipals>()), limits_(limits) {
    JS_SetTrustedPrincipals(cx_, principals_.get());
    JS_SetNativeStackQuota(cx_, nativeStackQuota());
    JS::SetWarningReporter(cx_, warningHandler);
    JS::SetOutOfMemoryCallback(cx_, outOfMemoryHandler, nullptr);
    JS_AddInterruptCallback(cx_, interruptHandler);
    // The reaction queue is installed last and the destructor removes it first, so the context
    // never keeps a job queue or rejection tracker that points at a freed object.
    watchdog_ = std::make_unique<QVScriptWatchdog>(cx_, limits_.timeLimitMs, limits_.memoryBudgetBytes);
    reactions_ = std::make_unique<QVScriptReactions>(cx_);
}

JSPrincipals* QVScriptRuntime::principals() const { return principals_.get(); }

void QVScriptRuntime::collectGarbage() {
    // Skipped, not deferred, while any script call is in progress; the Shrink option is what gives
    // the emptied chunks back.
    if (calls_.depth > 0) return;
    JS::PrepareForFullGC(cx_);
    JS::NonIncrementalGC(cx_, JS::GCOptions::Shrink, JS::GCReason::API);
}

QVScriptRuntime::~QVScriptRuntime() {
    reactions_.reset();
    watchdog_.reset();
    JS_DestroyContext(cx_);
}

void QVScriptRuntime::shutDown() {
    Process& state = process();
    QVScriptRuntime* runtime = state.instance;
    if (!runtime) return;
    // Roots must be gone before the context is destroyed. Clearing the map and nulling the
    // instance before the delete makes contextOf and current return null from then on, so late
    // reports go to the log and owners find no runtime to rejoin.
    runtime->releaseAllRoots();
    runtime->contexts_.clear();
    state.instance = nullptr;
    state.shutDown = true;
    delete runtime;
    JS_ShutDown();
}

void QVScriptRuntime::releaseAllRoots() {
    // Each pass takes the head and unlinks it before releaseRoots, so the owner's own
    // notHoldingRoots finds it already off the list and the loop always advances.
    while (QVScriptRootOwner* owner = rootOwners_) {
        removeRootOwner(owner);
        owner->releaseRoots();
    }
}

void QVScriptRuntime::runReactions() {
    if (calls_.depth > 0) return;
    try {
        reactions_->run();
    } catch (...) {  // a line that could not be written; the reactions ran
    }
}

void QVScriptRuntime::dropReactions(JSObject* global) { reactions_->dropRealm(global); }

void QVScriptRuntime::setLimits(const QVScriptLimits& limits) {
    limits_ = limits;
    watchdog_->setLimits(limits_.timeLimitMs, limits_.memoryBudgetBytes);
}

void QVScriptRuntime::registerContext(QVBaseScriptContext* context) {
    contexts_.emplace(context->engineContext(), context);
}

QVBaseScriptContext* QVScriptRuntime::findContext(JSContext* cx) const {
    auto found = contexts_.find(cx);
    return found == contexts_.end() ? nullptr : found->second;
}

void QVScriptRuntime::unregisterContext(QVBaseScriptContext* context) {
    auto found = contexts_.find(context->engineContext());
    // Erases only when the entry is this very context, so a context that was never kept cannot
    // remove the one that was.
    if (found != contexts_.end() && found->second == context) contexts_.erase(found);
}

void QVScriptRuntime::addRootOwner(QVScriptRootOwner* owner) {
    if (owner->listed_) return;
    // Pushes at the head in constant time; the links live in the owner itself, so the list
    // allocates nothing.
    owner->next_ = rootOwners_;
    owner->previous_ = nullptr;
    if (rootOwners_) rootOwners_->previous_ = owner;
    rootOwners_ = owner;
    owner->listed_ = true;
}

std::size_t QVScriptRuntime::rootOwnerCount() const {
    std::size_t count = 0;
    // Walks the whole list, one step per owner.
    for (const QVScriptRootOwner* owner = rootOwners_; owner; owner = owner->next_) ++count;
    return count;
}

void QVScriptRuntime::removeRootOwner(QVScriptRootOwner* owner) {
    if (!owner->listed_) return;
    // With no previous owner this one is the head, so the head moves to its successor.
    if (owner->previous_) owner->previous_->next_ = owner->next_;
    else rootOwners_ = owner->next_;
    if (owner->next_) owner->next_->previous_ = owner->previous_;
    owner->previous_ = owner->next_ = nullptr;
    owner->listed_ = false;
}

// The handlers run inside engine frames, which no C++ exception may cross; a
// report that cannot even be written is dropped.

void QVScriptRuntime::errorHandler(JSContext* cx, const char* message, JSErrorReport* report) {
    errorHandler(cx, message, report, report ? report->filename : nullptr, report ? report->lineno : 0);
}

void QVScriptRuntime::errorHandler(JSContext* cx, const char* message, JSErrorReport* report, const char* fileName,
                                   unsigned line) {
    try {
        if (QVBaseScriptContext* context = contextOf(cx)) {
            // The report counts as a warning only when it exists and says so; otherwise the
            // context gets it as an error.
            context->reportError(message, report && report->isWarning(), fileName, line);
            return;
        }
        // With no registered context the message goes to the log, without file or line.
        debugLog("QVScriptRuntime::errorHandler - JS error: %s", message);
    } catch (...) {
    }
}

void QVScriptRuntime::warningHandler(JSContext* cx, JSErrorReport* report) {
    // The engine warns when our own interrupt ends a script; the watchdog's line says so.
    QVScriptRuntime* runtime = current();
    // While interruptedDepth is non-zero every warning is dropped, not only the one the interrupt
    // causes.
    if (runtime && runtime->calls_.interruptedDepth != 0) return;
    // A report without a message is passed on as an empty string.
    errorHandler(cx, report->message() ? report->message().c_str() : "", report);
}

void QVScriptRuntime::outOfMemoryHandler(JSContext* cx, void* data) {
    // The flag is set before any report is tried, so a report that fails still leaves the guard
    // knowing that memory ran out.
    if (QVScriptRuntime* runtime = current()) runtime->calls_.outOfMemory = true;
    try {
        if (QVBaseScriptContext* context = contextOf(cx)) {
            context->reportOutOfMemory(cx, data);
            return;
        }
        debugLog("QVScriptRuntime::outOfMemoryHandler - JS error: out of memory");
    } catch (...) {
    }
}

bool QVScriptRuntime::interruptHandler(JSContext* cx) {
    QVScriptRuntime* runtime = current();
    // An interrupt outside any script call, or one the watchdog did not ask for, lets the engine
    // continue.
    if (!runtime || runtime->calls_.depth == 0) return true;
    if (runtime->watchdog_->interruptRequested() == QVScriptWatchdog::Reason::None) return true;
    Calls& calls = runtime->calls_;
    // Only the first stop is recorded, with its depth and its caller's file and line; later
    // interrupts keep them. If describing or labelling the caller fails, interruptedAt stays as it
    // was.
    if (calls.interruptedDepth == 0) {
        calls.interruptedDepth = calls.depth;
        JS::AutoFilename fileName;
        unsigned line = 0;
        try {
            if (JS::DescribeScriptedCaller(cx, &fileName, &line))
                calls.interruptedAt = QVBaseScriptContext::sourceLabel(fileName.get(), line);
        } catch (...) {
        }
    }
    // Returning false ends the running script without an exception it could catch.
    return false;
}
