/*
 * Defines the script globals "log", "warning", "error", "bezierPoint" and "HSVtoRGB". The log
 * natives join their arguments' string forms and hand the line to the context's log, or to
 * debugLog when there is no context. The other two compute with engine types and return objects
 * made by the conversion helpers. The table wraps every native in guardedNative, so exceptions and
 * stop requests are handled uniformly.
 */
#include "script/QVScriptGlobalFunctions.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/debugLog.h"
#include "engine/math/Color3B.h"
#include "engine/math/Vec3.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptStrings.h"

namespace {

struct LogLevel {
    const char* logPrefix;
    const char* listenerPrefix;
};

// The empty listener prefix lets listeners see plain log text bare, while warnings and errors get
// "W: " or "E: ".
constexpr LogLevel kLog{"JS Log: ", ""};
constexpr LogLevel kWarning{"JS Log Warning: ", "W: "};
constexpr LogLevel kError{"JS Log Error: ", "E: "};

// Each argument's string form followed by one space; logged as literal text.
bool logArguments(JSContext* cx, unsigned argc, JS::Value* vp, const LogLevel& level) {
    QVNativeCall call(cx, argc, vp);
    // A call with no arguments logs nothing at all, not even the prefix.
    if (call.count() == 0) return call.returnNothing();
    std::string text;
    for (unsigned i = 0; i < call.count(); ++i) {
        std::string part;
        // A failing string conversion fails the whole call before anything is logged.
        if (!stringFromValue(cx, call.arg(i), part)) return false;
        text += part;
        // Every part gets a trailing space: warning("a", 1) logs "JS Log Warning: a 1 " and gives
        // listeners "W: a 1 ".
        text += ' ';
    }
    const std::string line = level.logPrefix + text;
    if (QVBaseScriptContext* context = call.context()) {
        context->logText(line, level.listenerPrefix + text);
    } else {
        debugLog("%s", line.c_str());
    }
    return call.returnNothing();
}

bool log(JSContext* cx, unsigned argc, JS::Value* vp) { return logArguments(cx, argc, vp, kLog); }
bool warning(JSContext* cx, unsigned argc, JS::Value* vp) { return logArguments(cx, argc, vp, kWarning); }
bool error(JSContext* cx, unsigned argc, JS::Value* vp) { return logArguments(cx, argc, vp, kError); }

engine::Vec3 cubicBezier(float t, const std::array<engine::Vec3, 4>& p) {
    const float u = 1.0f - t;
    // Bernstein weights: t = 0 gives p0 and t = 1 gives p3, while t = 0.5 weighs the points 0.125,
    // 0.375, 0.375 and 0.125. t is not clamped.
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

// (t, p0, p1, p2, p3): the point of the cubic curve at t; any other count does nothing.
bool bezierPoint(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // A wrong count returns undefined with no error reported, unlike HSVtoRGB.
    if (call.count() != 5) return call.returnNothing();
    QVBaseScriptContext* context = call.context();
    if (!context) return call.returnObject(nullptr);
    std::array<engine::Vec3, 4> points{};
    for (unsigned i = 0; i < 4; ++i) {
        // A point that cannot be read stays at the origin; its read must not fail the call.
        if (!jsToVec3(*context, call.arg(i + 1), points[i])) QVScriptCallGuard::reportPendingException(cx);
    }
    return call.returnObject(vec3ToJs(*context, cubicBezier(call.floatNumber(0), points)));
}

engine::Color3B hsvToRgb(float h, float s, float v) {
    if (s <= 0.0f) {
        const std::uint8_t grey = channelByte(v * 255.0f);
        return {grey, grey, grey};
    }
    // h is a fraction of a turn. For example, h = 0.5 gives 180, then 3 after the division by 60,
    // so i is 3 and f is 0. With s = v = 1 that makes p = 0 and q = 1, so sector 3 gives (0, 1, 1)
    // before scaling to bytes.
    float h6 = h * 360.0f;
    // Any h of 1 or more wraps to 0, that is red, so only a negative hue can leave the range 0 to
    // 5.
    if (h6 >= 360.0f) h6 = 0.0f;
    h6 /= 60.0f;
    const int i = saturatingCast<int>(h6);
    const float f = h6 - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    const float sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    // An i outside 0 to 4, as a negative hue gives, falls into the last sector.
    const float* rgb = sectors[(i >= 0 && i < 5) ? i : 5];
    return {channelByte(rgb[0] * 255.0f), channelByte(rgb[1] * 255.0f), channelByte(rgb[2] * 255.0f)};
}

// (h, s, v), each from 0 to 1: a colour object with "r", "g", "b".
bool hsvToRgbNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Unlike bezierPoint, a wrong count reports its text and fails the call.
    if (!call.expectCount(3, "expecting 3 arguments - H, S, V")) return false;
    QVBaseScriptContext* context = call.context();
    if (!context) return call.returnObject(nullptr);
    const engine::Color3B colour = hsvToRgb(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
    return call.returnObject(color3ToJs(*context, colour));
}

struct GlobalFunction {
    const char* name;
    JSNative native;
    unsigned length;
};

// The third field becomes the function's declared length, the arity scripts see on it.
const GlobalFunction kGlobalFunctions[] = {
    {"log", guardedNative<log>, 1},
    {"warning", guardedNative<warning>, 1},
    {"error", guardedNative<error>, 1},
    {"bezierPoint", guardedNative<bezierPoint>, 5},
    {"HSVtoRGB", guardedNative<hsvToRgbNative>, 3},
};

}  // namespace

bool defineScriptGlobalFunctions(JSContext* cx, JS::HandleObject global) {
    for (const GlobalFunction& function : kGlobalFunctions)
        if (!JS_DefineFunction(cx, global, function.name, function.native, function.length, 0)) return false;
    return true;
}
