#pragma once

#include <functional>
#include <string>

#include <js/TypeDecls.h>

namespace JS {
class ExceptionStack;
}

class QVScriptRuntime;

// Stands at every entry from native code into scripts (evaluating, compiling,
// running, calling a function, constructing). When it ends it hands an
// exception the call left pending (message and line) to the runtime's error
// handler and clears it, so no call inherits another's failure. The outermost
// guard is the call the watchdog times; when it ends after a failed
// allocation the runtime collects.
class QVScriptCallGuard {
public:
    // What the outermost call does about the promise reactions its scripts
    // queued: leave them queued, as native code is midway through its work
    // (building a value, making a component), or run them once it has ended.
    enum class Reactions { Wait, RunAfter };

    explicit QVScriptCallGuard(JSContext* cx, Reactions reactions = Reactions::Wait);
    ~QVScriptCallGuard();

    QVScriptCallGuard(const QVScriptCallGuard&) = delete;
    QVScriptCallGuard& operator=(const QVScriptCallGuard&) = delete;

    // The watchdog stopped this call's own code (not a call it made).
    bool interrupted() const;
    // This call or one of the calls it made was stopped; it ended early.
    bool stopped() const;
    // An allocation failed since the outermost call began.
    bool outOfMemory() const;

    // Hands a pending exception to the runtime's error handler and clears it.
    static void reportPendingException(JSContext* cx);
    // The same for a call of that function or run of that script. An exception
    // without a place of its own (the engine could not save the stack of a
    // throw, as when memory ran out) is placed in the script called, at the
    // line where the function or script begins.
    static void reportPendingException(JSContext* cx, JS::HandleValue calledFunction);
    static void reportPendingException(JSContext* cx, JS::HandleScript calledScript);
    // Hands the reason of a rejected promise nothing handled to the runtime's
    // error handler, placed where the promise was rejected.
    static void reportUnhandledRejection(JSContext* cx, JS::HandleObject promise);

private:
    // Gives the script file and line of the call; false when it has none.
    using PlaceOfCall = std::function<bool(std::string& fileName, unsigned& line)>;
    static void reportPendingException(JSContext* cx, const PlaceOfCall& placeOfCall);
    // The exception's message after the prefix ("" for none).
    static void reportException(JSContext* cx, const JS::ExceptionStack& exception, const char* prefix,
                                const PlaceOfCall& placeOfCall);

    void logInterruption() const;

    JSContext* cx_;
    QVScriptRuntime* runtime_;
    Reactions reactions_;
    int depth_ = 0;
    bool startedWhileStopping_ = false;  // its code never ran, so it cannot be the one stopped
};
