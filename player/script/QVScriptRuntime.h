#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <js/TypeDecls.h>

struct JSPrincipals;
class JSErrorReport;
class QVBaseScriptContext;
class QVScriptPrincipals;
class QVScriptReactions;
class QVScriptRootOwner;
class QVScriptWatchdog;

// What every script call runs under.
struct QVScriptLimits {
    // The engine's garbage-collected heap; past it a script fails with "out of memory".
    static constexpr std::uint32_t kHeapCapBytes = 16u * 1024u * 1024u;
    // Native stack the engine may use before a script fails with "too much recursion",
    // well inside the main thread's stack.
    static constexpr std::size_t kNativeStackQuotaBytes = 1024u * 1024u;
    static constexpr int kDefaultTimeLimitMs = 2000;
    static constexpr std::size_t kDefaultMemoryBudgetBytes = 256u * 1024u * 1024u;

    // A call into scripts is interrupted once it runs longer than this (0: never).
    int timeLimitMs = kDefaultTimeLimitMs;
    // ... or once the process's resident memory grew by more than this during it
    // (0: never). The heap cap misses array elements, strings and buffers.
    std::size_t memoryBudgetBytes = kDefaultMemoryBudgetBytes;

    // The defaults, with the time limit from QV_SCRIPT_TIME_LIMIT_MS when that is set.
    static QVScriptLimits fromEnvironment();
};

// The process's JavaScript engine: initialised once, one engine context (which
// is the engine's runtime) on the main thread, the map from engine context to
// the program's script context, the error and out-of-memory handlers, and the
// limits every call runs under. Created on first use by the application
// delegate (never by a static initialiser) and shut down by the process entry
// after the final save; after that no script runs again in the process.
class QVScriptRuntime {
public:
    // Creates the runtime on first use; throws "QVScriptRuntime - unable to create
    // JS runtime" when the engine cannot start, or once the runtime was shut down.
    static QVScriptRuntime* getInstance();
    // The runtime, without creating it: null before the first getInstance and
    // after shutDown.
    static QVScriptRuntime* current();
    // The script context registered for the engine context, null when none is
    // (or the runtime is gone).
    static QVBaseScriptContext* contextOf(JSContext* cx);

    // Releases every root (live objects lose their twins, contexts their globals
    // and scripts), destroys the engine context and shuts the engine down. Later
    // script calls and releases do nothing. Main thread, once, at process exit.
    static void shutDown();

    QVScriptRuntime(const QVScriptRuntime&) = delete;
    QVScriptRuntime& operator=(const QVScriptRuntime&) = delete;

    JSContext* context() const { return cx_; }
    // What every script context's global is made with. The engine trusts them,
    // which is what has it save the stack of every value thrown: elsewhere a
    // realm saves it for its first fifty throws only, and a plain value thrown
    // after those ('throw "x"') would be reported without its line.
    JSPrincipals* principals() const;

    // Keeps the first context registered for an engine context.
    void registerContext(QVBaseScriptContext* context);
    QVBaseScriptContext* findContext(JSContext* cx) const;
    void unregisterContext(QVBaseScriptContext* context);

    // The engine's reports: a script error or warning (message and report), and an
    // allocation that failed. Each goes to the context registered for the engine
    // context, else to the log.
    static void errorHandler(JSContext* cx, const char* message, JSErrorReport* report);
    // The same placed in that script file at that line, whatever the report says.
    static void errorHandler(JSContext* cx, const char* message, JSErrorReport* report, const char* fileName,
                             unsigned line);
    static void outOfMemoryHandler(JSContext* cx, void* data);

    // The watchdog has stopped a call still in progress: whatever script called it
    // stops too.
    bool stopping() const { return calls_.interruptedDepth != 0; }

    // Collects the script heap's garbage now, unless a script call is in
    // progress, and gives the room it empties back. A screen or world that is
    // left leaves the script objects of its own behind; the engine alone would
    // collect them only once its heap neared the cap, and keep its emptied
    // chunks, so each one entered would add to the resident memory.
    void collectGarbage();

    // Runs the promise reactions scripts queued and logs the rejections left
    // unhandled, unless a call into scripts is in progress: its outermost call
    // runs them when it ends.
    void runReactions();
    // Drops what the realm of a global that goes queued or left unhandled.
    void dropReactions(JSObject* global);

    const QVScriptLimits& limits() const { return limits_; }
    void setLimits(const QVScriptLimits& limits);

    void addRootOwner(QVScriptRootOwner* owner);
    // How many owners hold roots now.
    std::size_t rootOwnerCount() const;
    void removeRootOwner(QVScriptRootOwner* owner);

private:
    friend class QVScriptCallGuard;

    QVScriptRuntime(JSContext* cx, const QVScriptLimits& limits);
    ~QVScriptRuntime();

    static bool interruptHandler(JSContext* cx);
    static void warningHandler(JSContext* cx, JSErrorReport* report);
    void releaseAllRoots();

    // Book-keeping of the calls in progress, kept by QVScriptCallGuard.
    struct Calls {
        int depth = 0;
        std::chrono::steady_clock::time_point outermostStart;
        int interruptedDepth = 0;        // the call whose code the watchdog stopped, 0 none
        std::string interruptedAt;       // where its code was: file name and line
        bool outOfMemory = false;        // an allocation failed during the outermost call
    };

    JSContext* cx_;
    // Outlives the engine context, whose realms hold it.
    std::unique_ptr<QVScriptPrincipals> principals_;
    QVScriptLimits limits_;
    std::unique_ptr<QVScriptWatchdog> watchdog_;
    std::unique_ptr<QVScriptReactions> reactions_;
    std::map<JSContext*, QVBaseScriptContext*> contexts_;
    QVScriptRootOwner* rootOwners_ = nullptr;
    Calls calls_;
};
