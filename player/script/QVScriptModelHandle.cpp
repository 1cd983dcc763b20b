/*
 * Wraps a model in a handle object whose slot 0 owns a heap weak_ptr, and reads it back. Both
 * directions require the class to be a model-handle class, and reading also requires the object to
 * be of exactly that class.
 */
#include "script/QVScriptModelHandle.h"

#include <jsapi.h>
#include <js/Object.h>

#include "script/QVBaseScriptContext.h"

JSObject* modelHandleToJs(QVBaseScriptContext& context, QVScriptClassId id, const std::shared_ptr<QVModel>& model) {
    if (!model || scriptClassPrivate(id) != QVScriptPrivate::ModelHandle) return nullptr;
    JSObject* handle = context.newObject(id);
    if (!handle) return nullptr;
    JS::SetReservedSlot(handle, 0, JS::PrivateValue(new std::weak_ptr<QVModel>(model)));
    return handle;
}

std::shared_ptr<QVModel> modelOfHandle(JSObject* object, QVScriptClassId id) {
    if (!object || scriptClassOf(object) != id || scriptClassPrivate(id) != QVScriptPrivate::ModelHandle) return nullptr;
    auto* reference = JS::GetMaybePtrFromReservedSlot<std::weak_ptr<QVModel>>(object, 0);
    // A script-made handle has an empty slot and gives null, and so does a weak_ptr whose model
    // has expired.
    return reference ? reference->lock() : nullptr;
}
