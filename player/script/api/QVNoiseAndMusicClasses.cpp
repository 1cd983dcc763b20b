/*
 * Exposes gradient noise and background-music control to scripts as two classes whose functions
 * never read a `self` object. Each native wraps its arguments in `QVNativeCall` and checks the
 * argument count and types, reporting a usage message through `fail` on a mismatch. Otherwise it
 * converts the arguments (`Vec2`/`Vec3` objects go through `jsToVec2`/`jsToVec3`) and answers
 * through the call's return helpers. The noise functions keep no state. The music functions act on
 * whatever `QVSound::currentBackgroundMusic()` returns, except `play`, which builds a new
 * `QVSound` from a Sound model.
 */
#include "script/api/QVScriptApiClasses.h"

#include <memory>

#include "app/QVPerlinNoise.h"
#include "app/QVSound.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/resources/media/QVModelSound.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"

// Gradient noise and the game's background music, through static functions.

namespace {

constexpr QVScriptClassId kPerlinNoise = QVScriptClassId::PerlinNoise;

bool noise1(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The count is checked before the type, so `isNumber(0)` is never asked of a call with no
    // arguments.
    if (call.count() != 1 || !call.isNumber(0)) return call.fail("expecting 1 argument - float");
    return call.returnNumber(perlinNoise1(call.number(0)));
}

bool noise2(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec2 point;
    // The conversion runs only after `arg(0)` is known to be an object, and its failure takes the
    // same usage message as a wrong type.
    if (call.count() != 1 || !call.isObject(0) || !jsToVec2(*call.context(), call.arg(0), point))
        return call.fail("expecting 1 argument - Vec2");
    return call.returnNumber(perlinNoise2(point.x, point.y));
}

bool noise3(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec3 point;
    if (call.count() != 1 || !call.isObject(0) || !jsToVec3(*call.context(), call.arg(0), point))
        return call.fail("expecting 1 argument - Vec3");
    return call.returnNumber(perlinNoise3(point.x, point.y, point.z));
}

// The three numbers after the point: alpha, beta and the octave count.
bool octaveArguments(const QVNativeCall& call) {
    return call.count() == 4 && call.isNumber(1) && call.isNumber(2) && call.isNumber(3);
}

bool noise1D(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // `octaveArguments` runs first, so the count of exactly four is settled before the point
    // argument is inspected.
    if (!octaveArguments(call) || !call.isNumber(0)) return call.fail("expecting 4 argument - float, alpha, beta, n");
    // The octave count is read as an integer, while alpha and beta stay floating point.
    return call.returnNumber(perlinNoise1D(call.number(0), call.number(1), call.number(2), call.integer(3)));
}

bool noise2D(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec2 point;
    if (!octaveArguments(call) || !call.isObject(0) || !jsToVec2(*call.context(), call.arg(0), point))
        return call.fail("expecting 4 argument - Vec2, alpha, beta, n");
    return call.returnNumber(perlinNoise2D(point.x, point.y, call.number(1), call.number(2), call.integer(3)));
}

bool noise3D(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec3 point;
    if (!octaveArguments(call) || !call.isObject(0) || !jsToVec3(*call.context(), call.arg(0), point))
        return call.fail("expecting 4 argument - Vec3, alpha, beta, n");
    return call.returnNumber(
        perlinNoise3D(point.x, point.y, point.z, call.number(1), call.number(2), call.integer(3)));
}

// Each entry binds a native to its script name; the list ends with `JS_FS_END`.
const JSFunctionSpec kPerlinNoiseStaticMethods[] = {
    scriptFunction<noise1>("noise1", 1),   scriptFunction<noise2>("noise2", 1),
    scriptFunction<noise3>("noise3", 1),   scriptFunction<noise1D>("noise1D", 4),
    scriptFunction<noise2D>("noise2D", 4), scriptFunction<noise3D>("noise3D", 4),
    JS_FS_END,
};

constexpr QVScriptClassId kBackgroundMusic = QVScriptClassId::BackgroundMusic;

bool play(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    constexpr const char* kUsage = "expecting 1 or 2 arguments - sound attribute and looped[optional]";
    // One or two arguments are accepted: the Sound model and an optional looped flag.
    if (call.count() < 1 || call.count() > 2) return call.fail(kUsage);
    if (!call.isInstance(0, QVScriptClassId::SoundModel)) return call.fail("expecting Sound argument");
    if (call.count() == 2 && !call.isBool(1)) return call.fail(kUsage);
    JSObject* handle = &call.arg(0).toObject();
    // An instance whose native pointer is null is reported separately from one whose model is not
    // a `QVModelSound`.
    if (!scriptPrivate(handle)) return call.fail("null reference");
    auto model = std::dynamic_pointer_cast<QVModelSound>(modelOfHandle(handle, QVScriptClassId::SoundModel));
    if (!model) return call.fail("null ptr reference");
    // The new player is not stored anywhere in this code; auto-release is switched on before
    // playback starts.
    auto* player = new QVSound(model, QVSound::kOwnerGeneral);
    player->setAutoRelease(true);
    player->play(call.boolean(1), true);
    return call.returnNothing();
}

bool stop(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting zero")) return false;
    if (QVSound* music = QVSound::currentBackgroundMusic()) music->stop();
    return call.returnNothing();
}

bool setVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - volume [0.0, 1.0]")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    const float value = call.floatNumber(0);
    // Clamps to [0, 1]: -0.5 gives 0, 1.7 gives 1 and 0.3 stays 0.3. A NaN fails both comparisons
    // and becomes 1.
    const float volume = value < 0.0f ? 0.0f : (value < 1.0f ? value : 1.0f);
    // With no current music the clamped volume is discarded and the call still succeeds.
    if (QVSound* music = QVSound::currentBackgroundMusic()) music->setVolume(volume);
    return call.returnNothing();
}

bool volume(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVSound* music = QVSound::currentBackgroundMusic();
    // Without current music the call returns nothing instead of a number.
    return music ? call.returnNumber(music->getVolume()) : call.returnNothing();
}

const JSFunctionSpec kBackgroundMusicStaticMethods[] = {
    scriptFunction<play>("play", 1),
    scriptFunction<stop>("stop", 0),
    scriptFunction<setVolume>("setVolume", 1),
    scriptFunction<volume>("volume", 0),
    JS_FS_END,
};

}  // namespace

// Both definitions leave the two middle slots null and put their method table last.
const QVScriptClassDefinition kPerlinNoiseClass{kPerlinNoise, nullptr, nullptr, kPerlinNoiseStaticMethods};
const QVScriptClassDefinition kBackgroundMusicClass{kBackgroundMusic, nullptr, nullptr, kBackgroundMusicStaticMethods};
