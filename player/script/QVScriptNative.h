#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <jsapi.h>

#include "script/QVJsObject.h"
#include "script/QVScriptClasses.h"
#include "script/QVScriptNumbers.h"

class QVBaseScriptContext;
class QVModel;

// The helper layer of native script functions: their declarations, the checks
// every native makes with its exact texts, argument reading and results.

// Script functions are enumerable and permanent.
inline constexpr unsigned kScriptFunctionFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

void reportNativeException(JSContext* cx, const char* what);
bool scriptCallsStopping();

// Every native runs inside this: a C++ exception never crosses the engine's
// frames (it becomes a script error), no native succeeds with an exception
// pending, and once the watchdog has stopped a call the native made, the script
// that called the native stops as well.
template <JSNative Native>
bool guardedNative(JSContext* cx, unsigned argc, JS::Value* vp) noexcept {
    try {
        const bool ok = Native(cx, argc, vp);
        return ok && !JS_IsExceptionPending(cx) && !scriptCallsStopping();
    } catch (const std::exception& error) {
        reportNativeException(cx, error.what());
    } catch (...) {
        reportNativeException(cx, "unknown native error");
    }
    return false;
}

// Does nothing and sets no result (the script sees undefined). The constructor of
// every class without one of its own: "new" then gives an object of the class with
// an empty slot. Also the missing half of accessor properties.
bool noOpNative(JSContext* cx, unsigned argc, JS::Value* vp);

// Rows of function tables: name, native and declared length.
template <JSNative Native>
constexpr JSFunctionSpec scriptFunction(const char* name, std::uint16_t length) {
    return JS_FN(name, guardedNative<Native>, length, kScriptFunctionFlags);
}

// Accessor properties are permanent; the unused half is noOpNative.
template <JSNative Getter, JSNative Setter>
constexpr JSPropertySpec scriptAccessor(const char* name) {
    return JS_PSGS(name, guardedNative<Getter>, guardedNative<Setter>, JSPROP_PERMANENT);
}

// One call of a native: the argument checks in the order every native makes
// them (count, kinds, then the object it is called on), argument reading and the
// result. The check functions report their text and answer false, so a native
// reads `if (!call.expectCount(0, "expecting 0 arguments")) return false;`.
class QVNativeCall {
public:
    QVNativeCall(JSContext* cx, unsigned argc, JS::Value* vp) : cx_(cx), args_(JS::CallArgsFromVp(argc, vp)) {}

    JSContext* cx() const { return cx_; }
    const JS::CallArgs& args() const { return args_; }
    unsigned count() const { return args_.length(); }
    // The argument, undefined past the last.
    JS::HandleValue arg(unsigned index) const { return args_.get(index); }

    // Reports the text (never read as a format) and fails the call.
    bool fail(std::string_view text) const;
    bool expectCount(unsigned count, std::string_view text) const;

    bool isNumber(unsigned index) const { return arg(index).isNumber(); }
    bool allNumbers() const {
        for (unsigned i = 0; i < count(); ++i)
            if (!isNumber(i)) return false;
        return true;
    }
    bool isString(unsigned index) const { return arg(index).isString(); }
    bool isBool(unsigned index) const { return arg(index).isBoolean(); }
    bool isObject(unsigned index) const { return arg(index).isObject(); }
    // An object of that script class.
    bool isInstance(unsigned index, QVScriptClassId id) const;

    // Numbers by the number rule, integers by the integer rule.
    double number(unsigned index) const { return numberFromJs(arg(index)); }
    float floatNumber(unsigned index) const { return floatFromJs(arg(index)); }
    template <class T = std::int32_t>
    T integer(unsigned index) const {
        return integerFromJs<T>(arg(index));
    }
    bool boolean(unsigned index) const { return arg(index).isBoolean() && arg(index).toBoolean(); }
    // The UTF-8 text of a string argument (empty for any other value).
    std::string string(unsigned index) const;

    // The native object behind `this` when `this` is an object of the class (or,
    // for a shared native, of one of the classes) and still has its native;
    // otherwise null after reporting "null reference". The slot is read only once
    // the class matched, so T is the type the class's objects hold.
    template <class T>
    T* self(QVScriptClassId id) const {
        return static_cast<T*>(nativeOf(args_.thisv(), {id}));
    }
    template <class T>
    T* self(std::initializer_list<QVScriptClassId> ids) const {
        return static_cast<T*>(nativeOf(args_.thisv(), ids));
    }
    // The native object behind `this` without reporting anything: null for an
    // object of another class or without its native.
    template <class T>
    T* selfIfAny(QVScriptClassId id) const {
        return static_cast<T*>(nativeIfAny(args_.thisv(), id));
    }
    // The same for an argument object.
    template <class T>
    T* nativeArg(unsigned index, QVScriptClassId id) const {
        return static_cast<T*>(nativeOf(arg(index), {id}));
    }

    // The model behind a model handle `this` (or argument) of the class; null after
    // reporting "null reference" when it is another object or the model is gone.
    std::shared_ptr<QVModel> selfModel(QVScriptClassId id) const { return modelOf(args_.thisv(), id); }
    std::shared_ptr<QVModel> modelArg(unsigned index, QVScriptClassId id) const { return modelOf(arg(index), id); }

    // The script context of the engine context, null when none is registered.
    QVBaseScriptContext* context() const;

    // Results. A native with nothing to answer sets undefined.
    bool returnNothing() const;
    bool returnNumber(double value) const;
    bool returnBool(bool value) const;
    bool returnString(std::string_view text) const;
    // The object, or null for none (a native object without a twin, a failed conversion).
    bool returnObject(JSObject* object) const;
    bool returnValue(const JS::Value& value) const;

private:
    void* nativeOf(JS::HandleValue value, std::initializer_list<QVScriptClassId> ids) const;
    static void* nativeIfAny(JS::HandleValue value, QVScriptClassId id);
    std::shared_ptr<QVModel> modelOf(JS::HandleValue value, QVScriptClassId id) const;

    JSContext* cx_;
    JS::CallArgs args_;
};

// The private pointer of an object of one of our classes, null for any other and
// for the classes whose slot holds a script value ("ScenePath", "LevelSector").
void* scriptPrivate(JSObject* object);

// A new array of the length whose element i is set by element(i, value);
// where element answers false the index stays a hole. Null when the engine fails.
JSObject* newScriptArray(JSContext* cx, std::size_t length,
                         const std::function<bool(std::size_t, JS::MutableHandleValue)>& element);

// A new array of the length whose elements from index 0 are the natives'
// twins; a null native, one without a twin and every index past the natives
// stay holes. Each twin is read from its native as its element is set: growing
// the array can move twins, so no caller holds a twin's address across it.
JSObject* newTwinArray(JSContext* cx, std::size_t length, const std::vector<const QVJsObject*>& natives);

// The items that have a twin, in order.
template <class T>
std::vector<const QVJsObject*> withTwins(const std::vector<T*>& items) {
    std::vector<const QVJsObject*> twinned;
    for (const T* item : items)
        if (twinOf(item)) twinned.push_back(item);
    return twinned;
}

// A field of a plain record object, enumerable and permanent.
bool defineRecordField(JSContext* cx, JS::HandleObject record, const char* name, JS::HandleValue value);
