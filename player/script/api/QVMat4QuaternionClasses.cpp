/*
 * Exposes 4x4 matrices and quaternions to scripts as the classes Mat4 and Quaternion. Constructing
 * either class with `new` stores a default-constructed engine value in reserved slot 0 of the new
 * object. The instance natives reach that value through ownValue and read or change it in place.
 * The static natives instead read their arguments into local engine values with jsToMat4,
 * jsToQuaternion or jsToVec3, compute with the engine math types, and return fresh script objects.
 * The property and function tables at the end wire these natives into kMat4Class and
 * kQuaternionClass.
 */
#include "script/api/QVScriptApiClasses.h"

#include <cstdio>

#include <js/Object.h>

#include "app/QVMath3D.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"

// Matrices and quaternions that scripts own: each object holds its own copy of
// the value (freed by its class's finalizer), and natives copy the values they
// are given, so changing an object later never reaches a value already handed on.

namespace {

// Short names for the two class ids, used as template arguments and in the class definitions at
// the end.
constexpr QVScriptClassId kMat4 = QVScriptClassId::Mat4;
constexpr QVScriptClassId kQuaternion = QVScriptClassId::Quaternion;

// Arguments are ignored.
template <class T, QVScriptClassId Id>
bool constructValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Called without `new` there is no object to make.
    if (!args.isConstructing()) return noOpNative(cx, argc, vp);
    // The object gets the class's JSClass, and its prototype is taken from the constructor call. A
    // null result leaves an exception pending, so returning false passes that exception on to the
    // script.
    JSObject* object = JS_NewObjectForConstructor(cx, scriptJsClass(Id), args);
    if (!object) return false;
    // Slot 0 is where ownValue looks for the value. The object owns this heap value from here on.
    JS::SetReservedSlot(object, 0, JS::PrivateValue(new T()));
    args.rval().setObject(*object);
    return true;
}

// The value `this` owns; null for an object without one (a class prototype, an
// object of another class), on which the natives do nothing.
template <class T, QVScriptClassId Id>
T* ownValue(const QVNativeCall& call) {
    const JS::Value& self = call.args().thisv();
    // The class id is checked before the slot is read, so slot 0 of an object of another class is
    // never reinterpreted as a T.
    if (!self.isObject() || scriptClassOf(&self.toObject()) != Id) return nullptr;
    return JS::GetMaybePtrFromReservedSlot<T>(&self.toObject(), 0);
}

// The three return helpers convert an engine value into a new script object and make it the call's
// result.
bool returnMat4(const QVNativeCall& call, const engine::Mat4& value) {
    return call.returnObject(mat4ToJs(*call.context(), value));
}

bool returnQuaternion(const QVNativeCall& call, const engine::Quaternion& value) {
    return call.returnObject(quaternionToJs(*call.context(), value));
}

bool returnVec3(const QVNativeCall& call, const engine::Vec3& value) {
    return call.returnObject(vec3ToJs(*call.context(), value));
}

// --- Mat4 ---

bool arr(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // This is the getter of the read-only `arr` property. On an object without its own matrix,
    // such as the prototype, it yields nothing instead of failing.
    const engine::Mat4* matrix = ownValue<engine::Mat4, kMat4>(call);
    if (!matrix) return call.returnNothing();
    const engine::Mat4 copy = *matrix;
    // This builds a 16-element array whose element i is m[i] of the copy, so the array follows the
    // storage order of engine::Mat4::m.
    return call.returnObject(newScriptArray(cx, 16, [&copy](std::size_t i, JS::MutableHandleValue element) {
        element.set(numberToJs(copy.m[i]));
        return true;
    }));
}

// Instance functions multiply the object's own matrix on the right.
template <void (*Apply)(engine::Mat4&, const QVNativeCall&)>
bool changeMatrix(const QVNativeCall& call, unsigned count, const char* countText) {
    // The checks run in this order: argument count, then number types, then the receiver. A
    // receiver without its own matrix still passes the argument checks and simply returns nothing.
    if (!call.expectCount(count, countText)) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    if (engine::Mat4* matrix = ownValue<engine::Mat4, kMat4>(call)) Apply(*matrix, call);
    return call.returnNothing();
}

void applyTranslate(engine::Mat4& m, const QVNativeCall& c) {
    m.translate(c.floatNumber(0), c.floatNumber(1), c.floatNumber(2));
}
void applyRotate(engine::Mat4& m, const QVNativeCall& c) {
    // The first three numbers form the axis and the fourth is the angle handed to Mat4::rotate.
    m.rotate(engine::Vec3(c.floatNumber(0), c.floatNumber(1), c.floatNumber(2)), c.floatNumber(3));
}
void applyScale(engine::Mat4& m, const QVNativeCall& c) { m.scale(c.floatNumber(0), c.floatNumber(1), c.floatNumber(2)); }

// Each instance method checks its own argument count and message, then applies its change to the
// object's matrix.
bool translate(JSContext* cx, unsigned argc, JS::Value* vp) {
    return changeMatrix<applyTranslate>(QVNativeCall(cx, argc, vp), 3, "expecting 3 arguments, xyz position");
}

bool rotate(JSContext* cx, unsigned argc, JS::Value* vp) {
    return changeMatrix<applyRotate>(QVNativeCall(cx, argc, vp), 4, "expecting 4 arguments, xyz axis and angle");
}

bool scale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return changeMatrix<applyScale>(QVNativeCall(cx, argc, vp), 3, "expecting 3 arguments, xyz scale");
}

bool createOrthographic(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The six numbers go to createOrthographicOffCenter in script order: left, right, bottom, top,
    // near, far.
    if (!call.expectCount(6, "expecting 6 argument - left, right, bottom, top, near, far")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    return returnMat4(call, engine::Mat4::createOrthographicOffCenter(call.floatNumber(0), call.floatNumber(1),
                                                                     call.floatNumber(2), call.floatNumber(3),
                                                                     call.floatNumber(4), call.floatNumber(5)));
}

bool createTranslation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z for position")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    return returnMat4(call,
                      engine::Mat4::createTranslation(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
}

bool createRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Quaternion")) return false;
    if (!call.isObject(0)) return call.fail("expecting Quaternion argument");
    engine::Quaternion rotation;
    // When the conversion fails, false is returned without another message.
    if (!jsToQuaternion(*call.context(), call.arg(0), rotation)) return false;
    return returnMat4(call, engine::Mat4::createRotation(rotation));
}

bool createIdentity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // Scripts get a new object holding a copy of IDENTITY, so changing that object never affects
    // the constant.
    return returnMat4(call, engine::Mat4::IDENTITY);
}

bool multiplyMat4(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Unlike the other natives, this one builds its count message itself. For example, three
    // arguments give "wrong number of arguments: 3, was expecting 2".
    if (call.count() != 2) {
        char text[96];
        std::snprintf(text, sizeof text, "wrong number of arguments: %d, was expecting %d",
                      static_cast<int>(call.count()), 2);
        return call.fail(text);
    }
    if (!call.isObject(0) || !call.isObject(1)) return call.fail("expecting Mat4 arguments");
    engine::Mat4 a, b;
    // Both arguments are always read, even when the first read fails, and any failure produces one
    // combined message.
    const bool readA = jsToMat4(*call.context(), call.arg(0), a);
    const bool readB = jsToMat4(*call.context(), call.arg(1), b);
    if (!readA || !readB) return call.fail("Error processing arguments");
    // The first argument is the left operand, so multiply(a, b) returns a * b.
    return returnMat4(call, a * b);
}

// A point moves with the matrix's translation (w = 1), a vector does not (w = 0).
enum class Transformed { Point, Vector };

// One native serves transformPoint and transformVector. The template argument picks the w that is
// passed to transformVector.
template <Transformed Kind>
bool transformWith(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 argument - Mat4 and Vec3")) return false;
    if (!call.isObject(0) || !call.isObject(1)) return call.fail("expecting Mat4 and Vec3 arguments");
    engine::Mat4 matrix;
    engine::Vec3 vector;
    const bool readMatrix = jsToMat4(*call.context(), call.arg(0), matrix);
    // Because of the && short-circuit, the vector is read only after the matrix was read
    // successfully.
    const bool readVector = readMatrix && jsToVec3(*call.context(), call.arg(1), vector);
    if (!readVector) return call.fail("Error processing arguments");
    // For example, with a translation of (5,0,0), transformPoint of (1,0,0) gives (6,0,0), while
    // transformVector of (1,0,0) leaves the direction unchanged.
    const float w = Kind == Transformed::Point ? 1.0f : 0.0f;
    return returnVec3(call, matrix.transformVector(vector.x, vector.y, vector.z, w));
}

bool inverseMat4(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Mat4")) return false;
    if (!call.isObject(0)) return call.fail("expecting Mat4 argument");
    engine::Mat4 matrix;
    if (!jsToMat4(*call.context(), call.arg(0), matrix)) return call.fail("Error processing arguments");
    // The argument was read into a local copy, so the script's own Mat4 object is left unchanged.
    return returnMat4(call, matrix.getInversed());
}

// --- Quaternion ---

template <float engine::Quaternion::*Component>
bool component(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    const engine::Quaternion* value = ownValue<engine::Quaternion, kQuaternion>(call);
    if (!value) return call.returnNothing();
    return call.returnNumber(value->*Component);
}

bool inverseQuaternion(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    engine::Quaternion* value = ownValue<engine::Quaternion, kQuaternion>(call);
    if (!value) return call.returnNothing();
    // Unlike the getters, this works on a non-const pointer to the object's own value. The script
    // receives the bool that inverse() returns.
    return call.returnBool(value->inverse());
}

bool toEuler(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    const engine::Quaternion* value = ownValue<engine::Quaternion, kQuaternion>(call);
    if (!value) return call.returnNothing();
    // Returns the Euler angles that eulerNegZFromQuaternion derives from the object's own value.
    return returnVec3(call, eulerNegZFromQuaternion(*value));
}

bool lookAt(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Only a lower bound is checked, so extra arguments are ignored. The up direction is always
    // UNIT_Y.
    if (call.count() < 2) return call.fail("expecting 2 arguments");
    if (!call.isObject(0) || !call.isObject(1)) return call.fail("expecting Vec3 arguments");
    engine::Vec3 eye, target;
    if (!jsToVec3(*call.context(), call.arg(0), eye) || !jsToVec3(*call.context(), call.arg(1), target))
        return call.fail("parsing arguments error");
    return returnQuaternion(call, lookAtQuaternion(eye, target, engine::Vec3::UNIT_Y));
}

bool fromEuler(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z for euler angles ")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    // The three numbers are passed to quaternionFromEulerNegZ3f in x, y, z order.
    return returnQuaternion(call,
                            quaternionFromEulerNegZ3f(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
}

// Reads p and q; a failed read has reported its own message, and q is not read after p failed.
bool readTwo(const QVNativeCall& call, engine::Quaternion& p, engine::Quaternion& q) {
    return jsToQuaternion(*call.context(), call.arg(0), p) && jsToQuaternion(*call.context(), call.arg(1), q);
}

bool multiplyQuaternion(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments, two Quaternions")) return false;
    if (!call.isObject(0) || !call.isObject(1)) return call.fail("expecting Quaternion arguments");
    engine::Quaternion p, q;
    if (!readTwo(call, p, q)) return false;
    // The first argument is the left operand of the product.
    return returnQuaternion(call, p * q);
}

using Interpolation = engine::Quaternion (*)(const engine::Quaternion&, const engine::Quaternion&, float);

// This is shared by slerp and lerp. The coefficient is passed on as a float exactly as the script
// gave it, with no range check here.
bool interpolate(const QVNativeCall& call, Interpolation blend, const char* countText, const char* kindText) {
    if (!call.expectCount(3, countText)) return false;
    if (!call.isObject(0) || !call.isObject(1) || !call.isNumber(2)) return call.fail(kindText);
    engine::Quaternion p, q;
    if (!readTwo(call, p, q)) return false;
    return returnQuaternion(call, blend(p, q, call.floatNumber(2)));
}

bool slerp(JSContext* cx, unsigned argc, JS::Value* vp) {
    return interpolate(QVNativeCall(cx, argc, vp), engine::Quaternion::slerp,
                       "expecting 3 arguments, two Quaternion and interpolation coefficient (number)",
                       "expecting 2 Quaternion and 1 number arguments");
}

bool lerp(JSContext* cx, unsigned argc, JS::Value* vp) {
    return interpolate(QVNativeCall(cx, argc, vp), engine::Quaternion::lerp,
                       "expecting 3 arguments, two Quaternions and interpolation coefficient (number)",
                       "expecting two Quaternion and 1 number arguments");
}

bool angle(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments, two Quaternions")) return false;
    if (!call.isObject(0) || !call.isObject(1)) return call.fail("expecting Quaternion arguments");
    engine::Quaternion p, q;
    if (!readTwo(call, p, q)) return false;
    return call.returnNumber(quaternionAngle(p, q));
}

// `arr` is a getter-only property on Mat4 instances.
const JSPropertySpec kMat4Properties[] = {
    scriptAccessor<arr, noOpNative>("arr"),
    JS_PS_END,
};

// Instance methods of Mat4; they act on the object's own matrix.
const JSFunctionSpec kMat4Methods[] = {
    scriptFunction<translate>("translate", 3),
    scriptFunction<rotate>("rotate", 3),
    scriptFunction<scale>("scale", 3),
    JS_FS_END,
};

// Static methods of Mat4; they leave their arguments untouched and return new objects.
const JSFunctionSpec kMat4StaticMethods[] = {
    scriptFunction<createOrthographic>("createOrthographic", 6),
    scriptFunction<createTranslation>("createTranslation", 3),
    scriptFunction<createRotation>("createRotation", 1),
    scriptFunction<createIdentity>("createIdentity", 0),
    scriptFunction<multiplyMat4>("multiply", 2),
    scriptFunction<transformWith<Transformed::Point>>("transformPoint", 2),
    scriptFunction<transformWith<Transformed::Vector>>("transformVector", 2),
    scriptFunction<inverseMat4>("inverse", 1),
    JS_FS_END,
};

// The four read-only component properties of Quaternion instances.
const JSPropertySpec kQuaternionProperties[] = {
    scriptAccessor<component<&engine::Quaternion::x>, noOpNative>("x"),
    scriptAccessor<component<&engine::Quaternion::y>, noOpNative>("y"),
    scriptAccessor<component<&engine::Quaternion::z>, noOpNative>("z"),
    scriptAccessor<component<&engine::Quaternion::w>, noOpNative>("w"),
    JS_PS_END,
};

const JSFunctionSpec kQuaternionMethods[] = {
    scriptFunction<inverseQuaternion>("inverse", 0),
    scriptFunction<toEuler>("toEuler", 0),
    JS_FS_END,
};

// Static methods of Quaternion; like the Mat4 statics, they return new objects.
const JSFunctionSpec kQuaternionStaticMethods[] = {
    scriptFunction<lookAt>("lookAt", 3),
    scriptFunction<fromEuler>("fromEuler", 3),
    scriptFunction<multiplyQuaternion>("multiply", 2),
    scriptFunction<slerp>("slerp", 3),
    scriptFunction<lerp>("lerp", 3),
    scriptFunction<angle>("angle", 2),
    JS_FS_END,
};

}  // namespace

// The constructor native goes through guardedNative; both classes register their instance, static
// and property tables.
const QVScriptClassDefinition kMat4Class{kMat4, guardedNative<constructValue<engine::Mat4, kMat4>>, kMat4Methods,
                                   kMat4StaticMethods, kMat4Properties};
const QVScriptClassDefinition kQuaternionClass{kQuaternion, guardedNative<constructValue<engine::Quaternion, kQuaternion>>,
                                         kQuaternionMethods, kQuaternionStaticMethods, kQuaternionProperties};
