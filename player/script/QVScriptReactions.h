#pragma once

#include <memory>

#include <js/Promise.h>

#include "script/QVScriptRootOwner.h"

// The promise reactions scripts queue (then, await, import()) and the promises
// rejected with nothing to handle them. The engine has no queue of its own: it
// hands each reaction here, and the runtime has them run once no call into
// scripts is in progress, so a reaction never runs inside a call that native
// code made from a script. Main thread only.
class QVScriptReactions final : public JS::JobQueue, private QVScriptRootOwner {
public:
    // Becomes the engine context's queue and rejection tracker.
    explicit QVScriptReactions(JSContext* cx);
    ~QVScriptReactions() override;

    QVScriptReactions(const QVScriptReactions&) = delete;
    QVScriptReactions& operator=(const QVScriptReactions&) = delete;

    // Runs the queued reactions in order, and those they queue, all as one call
    // into scripts (timed as one: a chain that never ends is stopped and what
    // is left of it dropped, as is what is left once the heap is full); then
    // logs each rejection still unhandled, once.
    // Does nothing while it runs already.
    void run();
    // Forgets what the realm of that global queued or left unhandled: it is going.
    void dropRealm(JSObject* global);
    bool empty() const override;

    JSObject* getIncumbentGlobal(JSContext* cx) override;
    bool enqueuePromiseJob(JSContext* cx, JS::HandleObject promise, JS::HandleObject job,
                           JS::HandleObject allocationSite, JS::HandleObject incumbentGlobal) override;
    void runJobs(JSContext* cx) override;

private:
    struct Roots;

    js::UniquePtr<SavedJobQueue> saveJobQueue(JSContext* cx) override;
    void releaseRoots() override;
    // The roots, made on first use (the runtime is complete by then); null once
    // the runtime has shut down.
    Roots* roots();

    static void trackRejection(JSContext* cx, bool mutedErrors, JS::HandleObject promise,
                               JS::PromiseRejectionHandlingState state, void* data);
    void runQueued();
    void reportUnhandled();

    JSContext* cx_;
    std::unique_ptr<Roots> roots_;
    bool running_ = false;
};
