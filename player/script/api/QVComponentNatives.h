#pragma once

#include <cstdint>

#include "base/QVNumericConversion.h"
#include "components/QVComponent.h"
#include "engine/math/AABB.h"
#include "engine/math/Color4B.h"
#include "engine/math/Color4F.h"
#include "engine/math/OBB.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"

// The shapes shared by the natives of the component classes whose twins hold a
// QVComponent: each checks the count, then the kinds, then the twin.

template <class T>
T* selfComponent(const QVNativeCall& call, QVScriptClassId id) {
    return static_cast<T*>(call.self<QVComponent>(id));
}

// No arguments, then the twin.
template <class T, QVScriptClassId Id, class Work>
bool componentGetter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    T* component = selfComponent<T>(call, Id);
    return component && work(call, *component);
}

// One boolean, then the twin.
template <class T, QVScriptClassId Id, class Work>
bool componentFlagSetter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - bool")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    T* component = selfComponent<T>(call, Id);
    if (!component) return false;
    work(*component, call.boolean(0));
    return call.returnNothing();
}

// Red, green, blue and an optional alpha (255 when omitted), 0 to 255 each.
inline engine::Color4F colorArguments(const QVNativeCall& call) {
    return {call.floatNumber(0), call.floatNumber(1), call.floatNumber(2),
            call.count() == 4 ? call.floatNumber(3) : 255.0f};
}

inline bool hasColorCount(const QVNativeCall& call) { return call.count() == 3 || call.count() == 4; }

// Each stored channel truncated by the integer rule and kept in one byte.
inline std::uint8_t colorByte(float channel) {
    return static_cast<std::uint8_t>(saturatingCast<std::int32_t>(static_cast<double>(channel)));
}

inline engine::Color4B colorBytes(const engine::Color4F& color) {
    return {colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a)};
}

// "setColor" of the components keeping a colour of 0 to 255 per channel.
template <class T, QVScriptClassId Id>
bool componentSetColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!hasColorCount(call)) return call.fail("expecting 3 or 4 arguments, RGB[A]");
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    T* component = selfComponent<T>(call, Id);
    if (!component) return false;
    component->setColor(colorArguments(call));
    return call.returnNothing();
}

template <class T, QVScriptClassId Id>
bool componentColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return componentGetter<T, Id>(cx, argc, vp, [](const QVNativeCall& call, T& component) {
        return call.returnObject(color4ToJs(*call.context(), colorBytes(component.color())));
    });
}

template <class T, QVScriptClassId Id, engine::AABB (T::*Read)() const>
bool componentBox(JSContext* cx, unsigned argc, JS::Value* vp) {
    return componentGetter<T, Id>(cx, argc, vp, [](const QVNativeCall& call, T& component) {
        return call.returnObject(aabbToJs(*call.context(), (component.*Read)()));
    });
}

template <class T, QVScriptClassId Id, engine::OBB (T::*Read)() const>
bool componentOrientedBox(JSContext* cx, unsigned argc, JS::Value* vp) {
    return componentGetter<T, Id>(cx, argc, vp, [](const QVNativeCall& call, T& component) {
        return call.returnObject(obbToJs(*call.context(), (component.*Read)()));
    });
}
