#pragma once

#include <memory>

#include <js/CallArgs.h>
#include <js/RootingAPI.h>
#include <js/Value.h>
#include <js/ValueArray.h>

#include "script/QVScriptRoot.h"

class JSObject;

// A script value that native code calls later (a click handler, a completion,
// a removal callback), kept alive with the global it runs on until the owner
// drops it. Calls go through the runtime's guard, so what they throw is logged
// and cleared; after the runtime's shut-down they do nothing.
class QVScriptFunction {
public:
    QVScriptFunction(JSObject* global, const JS::Value& function);
    // The value, run later on the global of the native being called.
    static std::shared_ptr<QVScriptFunction> forCaller(JSContext* cx, const JS::CallArgs& args,
                                                       const JS::Value& function);

    // Calls the value with the global as `this`; false when that failed (the
    // failure is logged) or nothing can run. The result goes to `result` when given.
    bool call(const JS::HandleValueArray& arguments, JS::MutableHandleValue result);
    bool call(const JS::HandleValueArray& arguments);
    // The call of a one-shot completion: afterwards the roots are gone and
    // further calls do nothing.
    bool callOnce(const JS::HandleValueArray& arguments);

private:
    QVScriptRoot<JSObject*> global_;
    QVScriptRoot<JS::Value> function_;
};
