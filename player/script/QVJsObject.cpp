/*
 * Ties a native object to one script object: slot 0 of that object holds a raw pointer to the
 * native object, and a persistent root inside a heap-allocated Twin keeps the script object alive.
 * Creating or adopting first releases any earlier twin, then rootTwin roots the new one and
 * reports holdingRoots to the QVScriptRootOwner base. releaseJsObject clears the slot, drops the
 * root and reports notHoldingRoots; the destructor and the base's releaseRoots both call it.
 */
#include "script/QVJsObject.h"

#include <jsapi.h>
#include <js/Object.h>

#include "script/QVBaseScriptContext.h"
#include "script/QVScriptRuntime.h"

struct QVJsObject::Twin {
    Twin(JSContext* cx, JSObject* object) : root(cx, object) {}
    JS::PersistentRootedObject root;
};

QVJsObject::QVJsObject(QVBaseScriptContext* context) : context_(context) {}

QVJsObject::~QVJsObject() { releaseJsObject(); }

void QVJsObject::createJsObject(JSObject* prototype, const JSClass* jsClass, void* native) {
    // Returns before releasing, so without a context or a runtime any earlier twin is kept.
    if (!context_ || !QVScriptRuntime::current()) return;
    releaseJsObject();
    JSContext* cx = context_->engineContext();
    JS::RootedObject global(cx, context_->globalObject());
    if (!global) return;
    JSAutoRealm realm(cx, global);
    JS::RootedObject proto(cx, prototype);
    JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, jsClass, proto));
    // The earlier twin was already released, so a failed creation leaves none.
    if (!object) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::SetReservedSlot(object, 0, JS::PrivateValue(native));
    rootTwin(object);
}

void QVJsObject::createJsObject(QVScriptClassId id, void* native) {
    if (!context_) return;
    JSObject* prototype = context_->prototype(id);
    if (!prototype) return;
    createJsObject(prototype, scriptJsClass(id), native);
}

void QVJsObject::adoptJsObject(JSObject* object) {
    if (!context_ || !QVScriptRuntime::current()) return;
    releaseJsObject();
    if (object) rootTwin(object);
}

void QVJsObject::rootTwin(JSObject* object) {
    // With nothrow, a failed allocation leaves twin_ null and holdingRoots is not called.
    twin_.reset(new (std::nothrow) Twin(context_->engineContext(), object));
    if (twin_) holdingRoots();
}

void QVJsObject::releaseJsObject() {
    if (!twin_) return;
    // Objects of other classes (an adopted plain object) have no slot to clear.
    JSObject* object = twin_->root.get();
    if (object && scriptClassOf(object)) JS::SetReservedSlot(object, 0, JS::UndefinedValue());
    twin_.reset();
    notHoldingRoots();
}

void QVJsObject::releaseRoots() { releaseJsObject(); }

JSObject* QVJsObject::jsObject() const { return twin_ ? twin_->root.get() : nullptr; }
