/*
 * Converts engine math values into script objects and reads script objects back into engine
 * values. Vectors, boxes, rays and rectangles are made with `new` on a constructor kept by the
 * context, through `construct`, which enters the constructor's realm and holds a call guard across
 * the call. AABB, OBB and Ray first convert each Vec3 part and pass null for any part that failed.
 * Colours become plain objects in the global's realm, while Mat4 and Quaternion objects own a heap
 * copy in reserved slot 0. On the way back, only the quaternion and matrix readers report errors,
 * through reportInContext.
 */
#include "script/QVScriptConversions.h"

#include <cmath>
#include <cstdint>

#include <jsapi.h>
#include <js/CallAndConstruct.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>

#include "engine/math/AABB.h"
#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"
#include "engine/math/Mat4.h"
#include "engine/math/OBB.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptNumbers.h"

namespace {

using Constructor = QVBaseScriptContext::Constructor;

// A flagged component becomes null whatever its value, so Vec3 (1, 2, 3) with empty.y set reaches
// the constructor as 1, null, 3.
JS::Value componentValue(float value, bool empty) { return empty ? JS::NullValue() : numberToJs(value); }

// A nested conversion that failed is passed on as null, so the outer constructor is still called
// and decides what a missing part means.
JS::Value objectOrNull(JSObject* object) { return object ? JS::ObjectValue(*object) : JS::NullValue(); }

// `new` of the kept constructor with the arguments; a constructor that throws is
// reported and gives null.
JSObject* construct(QVBaseScriptContext& context, Constructor index, const JS::HandleValueArray& args) {
    JSContext* cx = context.engineContext();
    JS::RootedObject constructor(cx, context.constructor(index));
    // A constructor the context does not keep gives null without anything being reported.
    if (!constructor) return nullptr;
    JSAutoRealm realm(cx, constructor);
    QVScriptCallGuard guard(cx);
    JS::RootedValue callee(cx, JS::ObjectValue(*constructor));
    JS::RootedObject made(cx);
    // The new object leaves as a bare pointer once `made` drops its root. Callers put it into a
    // rooted value straight away, as the args[i].set(objectOrNull(...)) lines below do.
    if (!JS::Construct(cx, callee, args, &made)) return nullptr;
    return made;
}

// A plain object with integer fields, or null when it or one of the fields
// marked required cannot be made.
JSObject* colourObject(QVBaseScriptContext& context, const std::uint8_t (&channels)[4], int count) {
    // The order matches the channel indices, so a count of 3 never defines "a".
    static const char* const kNames[] = {"r", "g", "b", "a"};
    JSContext* cx = context.engineContext();
    JS::RootedObject global(cx, context.globalObject());
    // Without a global there is no realm to create in, so the result is null and nothing is
    // reported.
    if (!global) return nullptr;
    JSAutoRealm realm(cx, global);
    JS::RootedObject colour(cx, JS_NewPlainObject(cx));
    if (!colour) return nullptr;
    for (int i = 0; i < count; ++i) {
        // Each byte is defined as an int32, so scripts see integers from 0 to 255 rather than
        // doubles.
        const bool defined = JS_DefineProperty(cx, colour, kNames[i], static_cast<std::int32_t>(channels[i]),
                                               JSPROP_ENUMERATE | JSPROP_PERMANENT);
        if (defined) continue;
        // A failed define leaves an exception behind. It is cleared so that no failure stays
        // pending, whether or not the colour is still returned.
        JS_ClearPendingException(cx);
        if (i < 3) return nullptr;  // only "a" may be missing
    }
    return colour;
}

// An object of the value class owning a copy of the value.
template <class T>
JSObject* valueObject(QVBaseScriptContext& context, QVScriptClassId id, const T& value) {
    JSObject* object = context.newObject(id);
    if (!object) return nullptr;
    // Slot 0 takes ownership of a heap copy, so later changes to `value` do not reach the script
    // object. jsToMat4 reads the matrix back from this same slot.
    JS::SetReservedSlot(object, 0, JS::PrivateValue(new T(value)));
    return object;
}

// Reads the named properties of the object into numbers; false when a read throws.
template <std::size_t N>
bool readNumbers(JSContext* cx, JS::HandleObject object, const char* const (&names)[N], double (&out)[N]) {
    JSAutoRealm realm(cx, object);
    JS::RootedValue value(cx);
    for (std::size_t i = 0; i < N; ++i) {
        // A throwing getter stops the loop with its exception still pending. Entries already
        // written to `out` are ignored, because callers use `out` only on true.
        if (!JS_GetProperty(cx, object, names[i], &value)) return false;
        out[i] = numberFromJs(value);
    }
    return true;
}

template <std::size_t N>
bool readVector(QVBaseScriptContext& context, JS::HandleValue value, const char* const (&names)[N], double (&out)[N]) {
    // A non-object such as null or the number 5 gives false with no exception pending, unlike a
    // read that throws.
    if (!value.isObject()) return false;
    JS::RootedObject object(context.engineContext(), &value.toObject());
    return readNumbers(context.engineContext(), object, names, out);
}

// Errors are reported in the context's realm, also when native code outside any
// script asks for a conversion.
bool reportInContext(QVBaseScriptContext& context, const char* text) {
    JSContext* cx = context.engineContext();
    JS::RootedObject global(cx, context.globalObject());
    // With no global there is nowhere to report, so the caller just sees false with nothing
    // pending.
    if (!global) return false;
    JSAutoRealm realm(cx, global);
    // The text goes through "%s", so a '%' in it is never read as a format.
    JS_ReportErrorUTF8(cx, "%s", text);
    return false;
}

}  // namespace

JSObject* vec3ToJs(QVBaseScriptContext& context, const engine::Vec3& value, QVEmptyComponents empty) {
    JS::RootedValueArray<3> args(context.engineContext());
    args[0].set(componentValue(value.x, empty.x));
    args[1].set(componentValue(value.y, empty.y));
    args[2].set(componentValue(value.z, empty.z));
    return construct(context, Constructor::Vec3, args);
}

JSObject* vec2ToJs(QVBaseScriptContext& context, const engine::Vec2& value, QVEmptyComponents empty) {
    JS::RootedValueArray<2> args(context.engineContext());
    args[0].set(componentValue(value.x, empty.x));
    args[1].set(componentValue(value.y, empty.y));
    return construct(context, Constructor::Vec2, args);
}

// Min comes before max. If both parts fail, the constructor still runs, with two nulls.
JSObject* aabbToJs(QVBaseScriptContext& context, const engine::AABB& value) {
    JS::RootedValueArray<2> args(context.engineContext());
    args[0].set(objectOrNull(vec3ToJs(context, value.min)));
    args[1].set(objectOrNull(vec3ToJs(context, value.max)));
    return construct(context, Constructor::AABB, args);
}

JSObject* obbToJs(QVBaseScriptContext& context, const engine::OBB& value) {
    JS::RootedValueArray<5> args(context.engineContext());
    // This array fixes the constructor's argument order: center, the three axes, then extents.
    const engine::Vec3* parts[] = {&value.center, &value.xAxis, &value.yAxis, &value.zAxis, &value.extents};
    for (std::size_t i = 0; i < 5; ++i) args[i].set(objectOrNull(vec3ToJs(context, *parts[i])));
    return construct(context, Constructor::OBB, args);
}

JSObject* rayToJs(QVBaseScriptContext& context, const engine::Ray& value) {
    JS::RootedValueArray<2> args(context.engineContext());
    args[0].set(objectOrNull(vec3ToJs(context, value.origin)));
    args[1].set(objectOrNull(vec3ToJs(context, value.direction)));
    return construct(context, Constructor::Ray, args);
}

JSObject* rectToJs(QVBaseScriptContext& context, const engine::Rect& value) {
    JS::RootedValueArray<4> args(context.engineContext());
    // The corners are passed, not an origin and a size: a rect whose minX is 10 and maxX is 40
    // passes 10 and 40, never a width of 30.
    args[0].set(numberToJs(value.getMinX()));
    args[1].set(numberToJs(value.getMinY()));
    args[2].set(numberToJs(value.getMaxX()));
    args[3].set(numberToJs(value.getMaxY()));
    return construct(context, Constructor::Rect, args);
}

JSObject* color3ToJs(QVBaseScriptContext& context, const engine::Color3B& value) {
    // The trailing 0 only fills the array; a count of 3 leaves the object without "a".
    const std::uint8_t channels[4] = {value.r, value.g, value.b, 0};
    return colourObject(context, channels, 3);
}

JSObject* color4ToJs(QVBaseScriptContext& context, const engine::Color4B& value) {
    const std::uint8_t channels[4] = {value.r, value.g, value.b, value.a};
    return colourObject(context, channels, 4);
}

JSObject* mat4ToJs(QVBaseScriptContext& context, const engine::Mat4& value) {
    return valueObject(context, QVScriptClassId::Mat4, value);
}

JSObject* quaternionToJs(QVBaseScriptContext& context, const engine::Quaternion& value) {
    return valueObject(context, QVScriptClassId::Quaternion, value);
}

bool jsToVec2(QVBaseScriptContext& context, JS::HandleValue value, engine::Vec2& out) {
    static const char* const kNames[] = {"x", "y"};
    double read[2] = {};
    if (!readVector(context, value, kNames, read)) return false;
    // Narrowing happens only after every read has succeeded, so on false `out` keeps its old
    // value.
    out = engine::Vec2(narrowToFloat(read[0]), narrowToFloat(read[1]));
    return true;
}

bool jsToVec3(QVBaseScriptContext& context, JS::HandleValue value, engine::Vec3& out) {
    static const char* const kNames[] = {"x", "y", "z"};
    double read[3] = {};
    if (!readVector(context, value, kNames, read)) return false;
    out = engine::Vec3(narrowToFloat(read[0]), narrowToFloat(read[1]), narrowToFloat(read[2]));
    return true;
}

bool jsToQuaternion(QVBaseScriptContext& context, JS::HandleValue value, engine::Quaternion& out) {
    static const char* const kNames[] = {"x", "y", "z", "w"};
    static const char kFailure[] = "[Quaternion] Error parsing arguments";
    double read[4] = {};
    // A non-object and a throwing read both end with the same text.
    if (!readVector(context, value, kNames, read)) return reportInContext(context, kFailure);
    // Any component that the number rule turns into NaN rejects the whole quaternion, and `out` is
    // left unchanged.
    for (double component : read)
        if (std::isnan(component)) return reportInContext(context, kFailure);
    out = engine::Quaternion(narrowToFloat(read[0]), narrowToFloat(read[1]), narrowToFloat(read[2]),
                             narrowToFloat(read[3]));
    return true;
}

bool jsToMat4(QVBaseScriptContext& context, JS::HandleValue value, engine::Mat4& out) {
    JSObject* object = value.isObject() ? &value.toObject() : nullptr;
    // The class is checked before the slot is read, so the slot of another class's object is never
    // taken for a matrix. A Mat4 made by `new` in a script has an empty slot and fails here too.
    const auto* matrix = object && scriptClassOf(object) == QVScriptClassId::Mat4
                             ? JS::GetMaybePtrFromReservedSlot<engine::Mat4>(object, 0)
                             : nullptr;
    if (!matrix) return reportInContext(context, "input is not Mat4");
    out = *matrix;
    return true;
}
