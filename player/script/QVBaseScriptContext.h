#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <js/TypeDecls.h>

#include "base/QVRepeatedReports.h"
#include "script/QVScriptClasses.h"

namespace JS {
class HandleValueArray;
}

// How a call into a script function ended.
enum class QVScriptCallOutcome {
    Succeeded,
    Missing,      // the object has no property of that name
    Failed,       // the function threw (reported), a call it made was stopped, or it could not be made
    Interrupted,  // the watchdog stopped the function's own code
};

// One JavaScript environment on the runtime's engine context: a global object
// (its own realm) with the standard classes and the five global functions
// "log", "warning", "error", "bezierPoint" and "HSVtoRGB", the start-up
// scripts with the value constructors they define, calls into functions of
// script objects, and the log lines of script errors. Main thread only.
class QVBaseScriptContext {
public:
    // The value constructors the start-up scripts define, by index.
    enum class Constructor { Vec3, Vec2, AABB, OBB, Ray, Rect };
    static constexpr int kConstructorCount = 6;

    using LogListener = std::function<void(const std::string&)>;

    // Throws "QVBaseScriptContext - unable to create a JS context" when the global
    // cannot be made and "QVBaseScriptContext::defineStandartFunctions - unable to
    // define a standard function" when a global function cannot be defined.
    QVBaseScriptContext();
    virtual ~QVBaseScriptContext();

    QVBaseScriptContext(const QVBaseScriptContext&) = delete;
    QVBaseScriptContext& operator=(const QVBaseScriptContext&) = delete;

    // Runs "scripts/init.js" and "scripts/Event.js" (throwing "QVBaseScriptContext -
    // init.js error" or "... - Event.js error" when one fails), finds the value
    // constructors and registers the context with the runtime.
    void loadStartupScripts();

    // Evaluates the text in the global's realm; errors are reported and cleared.
    bool evaluate(std::string_view text);

    JSContext* engineContext() const { return cx_; }
    // Null once the runtime has shut down.
    JSObject* globalObject() const;
    // The kept constructor, null when the start-up scripts did not define it.
    JSObject* constructor(Constructor index) const;
    // The prototype registered for a script class, null when none is.
    JSObject* prototype(QVScriptClassId id) const;
    // A new object of the script class with that prototype and an empty slot;
    // null, with nothing left pending, when there is no prototype or no memory.
    JSObject* newObject(QVScriptClassId id);

    // Calls the named function of the object. A missing property is skipped
    // silently when optional, else logged as a warning.
    QVScriptCallOutcome call(JS::HandleObject object, const char* name, const JS::HandleValueArray& args,
                             JS::MutableHandleValue result, bool optional = false);
    bool callFunctionWithResult(JS::HandleObject object, const char* name, const JS::HandleValueArray& args,
                                JS::MutableHandleValue result, bool optional = false);
    bool callFunction(JS::HandleObject object, const char* name, const JS::HandleValueArray& args,
                      bool optional = false);

    // The engine's reports for this context, through the runtime's handlers: an
    // error or warning met in that script file (null: unknown) at that line, and
    // an allocation that failed. One met again and again is logged the first
    // time and then each time its count doubles, with the count.
    void reportError(const char* message, bool warning, const char* fileName, unsigned line);
    void reportOutOfMemory(JSContext* cx, void* data);

    // Writes a finished text to the log and hands the listener its own form.
    void logText(const std::string& logLine, const std::string& listenerText) const;
    void setLogListener(LogListener listener) { logListener_ = std::move(listener); }

    // Where a script runs, for log lines: "asset: A, component: C, line: L" (or
    // "scene: S, ...") when the file name is the id of a script component model,
    // else "line: L".
    static std::string sourceLabel(const char* fileName, unsigned line);

protected:
    void setPrototype(QVScriptClassId id, JSObject* prototype);

private:
    struct Roots;

    void defineStandartFunctions();
    void findConstructors();
    void runStartupScript(const char* path, const char* failure);

    JSContext* cx_;
    std::unique_ptr<Roots> roots_;
    LogListener logListener_;
    QVRepeatedReports<std::string> repeatedReports_;
};
