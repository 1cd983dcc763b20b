#include "script/QVScriptReactions.h"

#include <utility>

#include <jsapi.h>
#include <js/CallAndConstruct.h>
#include <js/GCVector.h>
#include <js/GlobalObject.h>

#include "base/debugLog.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptRuntime.h"

struct QVScriptReactions::Roots {
    explicit Roots(JSContext* cx) : jobs(cx), unhandled(cx) {}

    JS::PersistentRootedVector<JSObject*> jobs;
    JS::PersistentRootedVector<JSObject*> unhandled;
};

QVScriptReactions::QVScriptReactions(JSContext* cx) : cx_(cx) {
    JS::SetJobQueue(cx_, this);
    JS::SetPromiseRejectionTrackerCallback(cx_, trackRejection, this);
}

QVScriptReactions::~QVScriptReactions() {
    releaseRoots();
    JS::SetPromiseRejectionTrackerCallback(cx_, nullptr, nullptr);
    JS::SetJobQueue(cx_, nullptr);
}

QVScriptReactions::Roots* QVScriptReactions::roots() {
    if (!roots_ && QVScriptRuntime::current()) {
        roots_ = std::make_unique<Roots>(cx_);
        holdingRoots();
    }
    return roots_.get();
}

void QVScriptReactions::releaseRoots() {
    roots_.reset();
    notHoldingRoots();
}

bool QVScriptReactions::empty() const { return !roots_ || roots_->jobs.empty(); }

JSObject* QVScriptReactions::getIncumbentGlobal(JSContext* cx) { return JS::CurrentGlobalOrNull(cx); }

bool QVScriptReactions::enqueuePromiseJob(JSContext* cx, JS::HandleObject, JS::HandleObject job, JS::HandleObject,
                                          JS::HandleObject) {
    Roots* kept = roots();
    if (kept && kept->jobs.append(job)) return true;
    JS_ReportOutOfMemory(cx);
    return false;
}

// Only a debugger asks for this, and none runs here.
js::UniquePtr<JS::JobQueue::SavedJobQueue> QVScriptReactions::saveJobQueue(JSContext* cx) {
    JS_ReportOutOfMemory(cx);
    return nullptr;
}

void QVScriptReactions::runJobs(JSContext*) { run(); }

void QVScriptReactions::run() {
    if (running_) return;
    running_ = true;
    // A line that cannot be written ends the drain with a throw; the next drain must still run.
    struct Reset {
        bool& running;
        ~Reset() { running = false; }
    } reset{running_};
    runQueued();
    reportUnhandled();
}

void QVScriptReactions::runQueued() {
    if (empty()) return;
    QVScriptCallGuard guard(cx_);
    // Past a stop, or once the heap is full, the reactions left would only fail
    // in turn. The drain is the outermost call, so its guard's account is its own.
    const auto ended = [&guard] { return guard.stopped() || guard.outOfMemory(); };
    JS::RootedVector<JSObject*> batch(cx_);
    JS::RootedObject job(cx_);
    JS::RootedValue function(cx_);
    JS::RootedValue ignored(cx_);
    std::size_t unrun = 0;
    // The reactions a batch queues run after all of it, as a queue's order has it.
    while (!empty() && !ended()) {
        batch.get() = std::move(roots_->jobs.get());
        roots_->jobs.clear();
        std::size_t next = 0;
        while (next < batch.length() && !ended()) {
            job = batch[next++];
            JSAutoRealm realm(cx_, job);
            function.setObject(*job);
            // A reaction's own throw rejects its promise; a job fails only when
            // stopped or out of memory.
            if (!JS::Call(cx_, JS::UndefinedHandleValue, function, JS::HandleValueArray::empty(), &ignored))
                QVScriptCallGuard::reportPendingException(cx_);
        }
        unrun = batch.length() - next;
        batch.clear();
    }
    if (!ended() || !roots_) return;
    const std::size_t dropped = unrun + roots_->jobs.length();
    roots_->jobs.clear();
    // A stop by the time limit has its line from the guard.
    if (guard.outOfMemory() && dropped > 0)
        debugLog("[JSAPI] promise reactions stopped for lack of memory, %zu dropped", dropped);
}

void QVScriptReactions::reportUnhandled() {
    if (!roots_ || roots_->unhandled.empty()) return;
    JS::RootedVector<JSObject*> rejected(cx_);
    rejected.get() = std::move(roots_->unhandled.get());
    roots_->unhandled.clear();
    JS::RootedObject promise(cx_);
    for (std::size_t next = 0; next < rejected.length(); ++next) {
        promise = rejected[next];
        QVScriptCallGuard::reportUnhandledRejection(cx_, promise);
    }
}

void QVScriptReactions::trackRejection(JSContext* cx, bool, JS::HandleObject promise,
                                       JS::PromiseRejectionHandlingState state, void* data) {
    auto* reactions = static_cast<QVScriptReactions*>(data);
    Roots* kept = reactions->roots();
    if (!kept) return;
    if (state == JS::PromiseRejectionHandlingState::Handled) {
        kept->unhandled.get().eraseIfEqual(promise.get());
        return;
    }
    // Without room to keep it the rejection goes unreported; the script runs on.
    if (!kept->unhandled.append(promise)) JS_ClearPendingException(cx);
}

void QVScriptReactions::dropRealm(JSObject* global) {
    if (!roots_ || !global) return;
    const auto inRealm = [global](JSObject* object) { return JS::GetNonCCWObjectGlobal(object) == global; };
    roots_->jobs.get().eraseIf(inRealm);
    roots_->unhandled.get().eraseIf(inRealm);
}
