/*
 * Implements the native-call helpers. QVNativeCall wraps a native's CallArgs to check counts and
 * classes, read arguments and set results; each check reports through fail, so a native can end
 * with `return false`. Class identity is established with scriptClassOf before any slot is read,
 * and scriptPrivate refuses classes whose slot holds a script value. noOpNative stands in for
 * missing constructors. The array helpers leave holes wherever an element is missing.
 */
#include "script/QVScriptNative.h"

#include <algorithm>

#include <jsfriendapi.h>
#include <js/Array.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>

#include "script/QVScriptModelHandle.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"

// "%s" keeps the exception text literal, even when it contains '%'.
void reportNativeException(JSContext* cx, const char* what) { JS_ReportErrorUTF8(cx, "%s", what); }

bool scriptCallsStopping() {
    QVScriptRuntime* runtime = QVScriptRuntime::current();
    // Without a runtime, calls count as not stopping.
    return runtime && runtime->stopping();
}

bool noOpNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.isConstructing()) {
        args.rval().setUndefined();
        return true;
    }
    // As a constructor it must give an object: one of the class whose prototype the
    // constructor holds, with nothing in its slot.
    JS::RootedObject constructor(cx, &args.callee());
    JS::RootedValue prototype(cx);
    if (!JS_GetProperty(cx, constructor, "prototype", &prototype)) return false;
    // A prototype that has been replaced by a non-object leads to a plain object instead of one of
    // the class.
    const JSClass* jsClass = prototype.isObject() ? JS::GetClass(&prototype.toObject()) : nullptr;
    JSObject* object = jsClass ? JS_NewObjectForConstructor(cx, jsClass, args) : JS_NewPlainObject(cx);
    if (!object) return false;
    args.rval().setObject(*object);
    return true;
}

bool QVNativeCall::fail(std::string_view text) const {
    // A string_view need not end in a NUL, so the text is copied before c_str.
    const std::string literal(text);
    JS_ReportErrorUTF8(cx_, "%s", literal.c_str());
    return false;
}

bool QVNativeCall::expectCount(unsigned count, std::string_view text) const {
    // fail runs only when the count differs and then answers false; for example, expectCount(3,
    // ...) with two arguments reports its text.
    return args_.length() == count || fail(text);
}

bool QVNativeCall::isInstance(unsigned index, QVScriptClassId id) const {
    return arg(index).isObject() && scriptClassOf(&arg(index).toObject()) == id;
}

std::string QVNativeCall::string(unsigned index) const {
    // Only real strings are read, so the number 5 gives "", not "5".
    if (!arg(index).isString()) return std::string();
    JS::RootedString text(cx_, arg(index).toString());
    return stringFromJs(cx_, text);
}

void* QVNativeCall::nativeOf(JS::HandleValue value, std::initializer_list<QVScriptClassId> ids) const {
    if (value.isObject()) {
        const std::optional<QVScriptClassId> id = scriptClassOf(&value.toObject());
        for (QVScriptClassId accepted : ids) {
            // An object of none of our classes has no id and never matches.
            if (id != accepted) continue;
            if (void* native = scriptPrivate(&value.toObject())) return native;
            // A matched class with an empty slot stops the search and ends in "null reference".
            break;
        }
    }
    fail("null reference");
    return nullptr;
}

void* QVNativeCall::nativeIfAny(JS::HandleValue value, QVScriptClassId id) {
    if (!value.isObject() || scriptClassOf(&value.toObject()) != id) return nullptr;
    // Mismatches and empty slots give null without any report, so a native can treat `this` as
    // optional.
    return scriptPrivate(&value.toObject());
}

std::shared_ptr<QVModel> QVNativeCall::modelOf(JS::HandleValue value, QVScriptClassId id) const {
    std::shared_ptr<QVModel> model = value.isObject() ? modelOfHandle(&value.toObject(), id) : nullptr;
    // A non-object, another class and an expired model all report the same text.
    if (!model) fail("null reference");
    return model;
}

QVBaseScriptContext* QVNativeCall::context() const { return QVScriptRuntime::contextOf(cx_); }

bool QVNativeCall::returnNothing() const {
    args_.rval().setUndefined();
    return true;
}

bool QVNativeCall::returnNumber(double value) const { return returnValue(numberToJs(value)); }

bool QVNativeCall::returnBool(bool value) const { return returnValue(JS::BooleanValue(value)); }

bool QVNativeCall::returnString(std::string_view text) const {
    // If the string cannot be made, the result stays unset and the native fails.
    JSString* string = stringToJs(cx_, text);
    if (!string) return false;
    args_.rval().setString(string);
    return true;
}

bool QVNativeCall::returnObject(JSObject* object) const {
    args_.rval().setObjectOrNull(object);
    return true;
}

bool QVNativeCall::returnValue(const JS::Value& value) const {
    args_.rval().set(value);
    return true;
}

void* scriptPrivate(JSObject* object) {
    const std::optional<QVScriptClassId> id = scriptClassOf(object);
    if (!id) return nullptr;
    // These slots hold script values, not pointers.
    const QVScriptPrivate kind = scriptClassPrivate(*id);
    if (kind == QVScriptPrivate::SceneTwin || kind == QVScriptPrivate::SectionId) return nullptr;
    // The JSAPI read gives null for an undefined slot, such as that of an object made by
    // noOpNative.
    return JS::GetMaybePtrFromReservedSlot<void>(object, 0);
}

JSObject* newScriptArray(JSContext* cx, std::size_t length,
                         const std::function<bool(std::size_t, JS::MutableHandleValue)>& element) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, length));
    if (!array) return nullptr;
    JS::RootedValue value(cx);
    for (std::size_t index = 0; index < length; ++index) {
        // Resetting to undefined means one element's value can never carry over into the next
        // callback.
        value.setUndefined();
        if (!element(index, &value)) continue;
        // A failed store abandons the partly filled array and gives null.
        if (!JS_SetElement(cx, array, static_cast<std::uint32_t>(index), value)) return nullptr;
    }
    return array;
}

JSObject* newTwinArray(JSContext* cx, std::size_t length, const std::vector<const QVJsObject*>& natives) {
    // Natives beyond `length` lengthen the array: a length of 2 with three natives gives an array
    // of length 3.
    return newScriptArray(cx, std::max(length, natives.size()), [&natives](std::size_t i, JS::MutableHandleValue v) {
        JSObject* twin = i < natives.size() ? twinOf(natives[i]) : nullptr;
        if (!twin) return false;
        v.setObject(*twin);
        return true;
    });
}

bool defineRecordField(JSContext* cx, JS::HandleObject record, const char* name, JS::HandleValue value) {
    return JS_DefineProperty(cx, record, name, value, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}
