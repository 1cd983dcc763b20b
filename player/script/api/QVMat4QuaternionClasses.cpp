#include "script/api/QVScriptApiClasses.h"

#include <js/Object.h>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "script/QVScriptNative.h"

// Matrices and quaternions that scripts own: each object holds its own copy of
// the value (freed by its class's finalizer). The constructors make the identity;
// the other natives are still stubs that report they are not implemented.

namespace {

constexpr QVScriptClassId kMat4 = QVScriptClassId::Mat4;
constexpr QVScriptClassId kQuaternion = QVScriptClassId::Quaternion;

// Arguments are ignored.
template <class T, QVScriptClassId Id>
bool constructValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Called without `new` there is no object to make.
    if (!args.isConstructing()) return noOpNative(cx, argc, vp);
    JSObject* object = JS_NewObjectForConstructor(cx, scriptJsClass(Id), args);
    if (!object) return false;
    JS::SetReservedSlot(object, 0, JS::PrivateValue(new T()));
    args.rval().setObject(*object);
    return true;
}

const JSPropertySpec kMat4Properties[] = {
    scriptAccessor<notImplementedNative<kMat4>, noOpNative>("arr"),
    JS_PS_END,
};

const JSFunctionSpec kMat4Methods[] = {
    scriptStub<kMat4>("translate", 3),
    scriptStub<kMat4>("rotate", 3),
    scriptStub<kMat4>("scale", 3),
    JS_FS_END,
};

const JSFunctionSpec kMat4StaticMethods[] = {
    scriptStub<kMat4>("createOrthographic", 6),
    scriptStub<kMat4>("createTranslation", 3),
    scriptStub<kMat4>("createRotation", 1),
    scriptStub<kMat4>("createIdentity", 0),
    scriptStub<kMat4>("multiply", 2),
    scriptStub<kMat4>("transformPoint", 2),
    scriptStub<kMat4>("transformVector", 2),
    scriptStub<kMat4>("inverse", 1),
    JS_FS_END,
};

const JSPropertySpec kQuaternionProperties[] = {
    scriptAccessor<notImplementedNative<kQuaternion>, noOpNative>("x"),
    scriptAccessor<notImplementedNative<kQuaternion>, noOpNative>("y"),
    scriptAccessor<notImplementedNative<kQuaternion>, noOpNative>("z"),
    scriptAccessor<notImplementedNative<kQuaternion>, noOpNative>("w"),
    JS_PS_END,
};

const JSFunctionSpec kQuaternionMethods[] = {
    scriptStub<kQuaternion>("inverse", 0),
    scriptStub<kQuaternion>("toEuler", 0),
    JS_FS_END,
};

const JSFunctionSpec kQuaternionStaticMethods[] = {
    scriptStub<kQuaternion>("lookAt", 3),
    scriptStub<kQuaternion>("fromEuler", 3),
    scriptStub<kQuaternion>("multiply", 2),
    scriptStub<kQuaternion>("slerp", 3),
    scriptStub<kQuaternion>("lerp", 3),
    scriptStub<kQuaternion>("angle", 2),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kMat4Class{kMat4, guardedNative<constructValue<engine::Mat4, kMat4>>, kMat4Methods,
                                   kMat4StaticMethods, kMat4Properties};
const QVScriptClassDefinition kQuaternionClass{kQuaternion, guardedNative<constructValue<engine::Quaternion, kQuaternion>>,
                                         kQuaternionMethods, kQuaternionStaticMethods, kQuaternionProperties};
