/*
 * Keeps a script value alive together with the global it was handed over on, and calls it later
 * with that global as `this`, in the global's realm, under a call guard. forCaller takes the
 * global from the callee of the native that received the value. A failed call has its pending
 * exception reported through the guard.
 */
#include "script/QVScriptFunction.h"

#include <js/CallAndConstruct.h>
#include <jsapi.h>

#include "script/QVScriptCallGuard.h"
#include "script/QVScriptRuntime.h"

QVScriptFunction::QVScriptFunction(JSObject* global, const JS::Value& function) {
    global_.set(global);
    function_.set(function);
}

std::shared_ptr<QVScriptFunction> QVScriptFunction::forCaller(JSContext* cx, const JS::CallArgs& args,
                                                             const JS::Value& function) {
    JS::RootedObject callee(cx, &args.callee());
    return std::make_shared<QVScriptFunction>(JS::GetNonCCWObjectGlobal(callee), function);
}

bool QVScriptFunction::call(const JS::HandleValueArray& arguments, JS::MutableHandleValue result) {
    QVScriptRuntime* runtime = QVScriptRuntime::current();
    // After the runtime is gone, or once callOnce has reset the roots, nothing is called and the
    // answer is false.
    if (!runtime || !global_.get()) return false;
    JSContext* cx = runtime->context();
    JS::RootedObject global(cx, global_.get());
    JS::RootedValue function(cx, function_.get());
    JSAutoRealm realm(cx, global);
    QVScriptCallGuard guard(cx, QVScriptCallGuard::Reactions::RunAfter);
    JS::RootedValue self(cx, JS::ObjectValue(*global));
    const bool ok = JS::Call(cx, self, function, arguments, result);
    if (!ok) QVScriptCallGuard::reportPendingException(cx, function);
    return ok;
}

bool QVScriptFunction::call(const JS::HandleValueArray& arguments) {
    QVScriptRuntime* runtime = QVScriptRuntime::current();
    if (!runtime) return false;
    JS::RootedValue ignored(runtime->context());
    return call(arguments, &ignored);
}

bool QVScriptFunction::callOnce(const JS::HandleValueArray& arguments) {
    const bool called = call(arguments);
    // The roots are dropped even when the call failed, so the value and global can be collected
    // and any later call returns false.
    global_.reset();
    function_.reset();
    return called;
}
