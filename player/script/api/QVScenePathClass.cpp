/*
 * Exposes a 3D scene's path to scripts as "ScenePath" objects and defines the natives they carry.
 * Each object keeps only the scene's script object in reserved slot 0, and every native finds the
 * path again through scenePathOf on each call, so no path pointer is held between calls. Each
 * native checks its argument count and types before looking up the path, so bad arguments are
 * reported even when no path is reached. The read-only natives share readPath, which picks between
 * an answer lambda and a neutral lambda.
 */
#include "script/api/QVScenePathClass.h"

#include <js/Object.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"
#include "script/api/QVScriptApiClasses.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/path/QVScenePath.h"

// The level path of a 3D scene, reached through the scene's twin.
// Positions cross in scene units, distances in path units; without a path
// every function gives a neutral answer.

namespace {

// Used both to create the objects and to recognise them in sceneOfScenePath.
constexpr QVScriptClassId kScenePath = QVScriptClassId::ScenePath;

// A `this` that is not an object gives null, just like an object whose scene or path is gone, so
// callers fall back to their neutral answer.
QVScenePath* selfPath(const QVNativeCall& call) {
    const JS::Value self = call.args().thisv();
    return self.isObject() ? scenePathOf(&self.toObject()) : nullptr;
}

// No arguments, then the path or, without one, the neutral answer.
template <class Answer, class Neutral>
bool readPath(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer, const Neutral& neutral) {
    QVNativeCall call(cx, argc, vp);
    // The count is checked before the path lookup, so a wrong count fails even when there is no
    // path.
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVScenePath* path = selfPath(call);
    return path ? answer(call, *path) : neutral(call);
}

bool returnVec3(const QVNativeCall& call, const engine::Vec3& value) {
    return call.returnObject(vec3ToJs(*call.context(), value));
}

bool pathPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readPath(
        cx, argc, vp, [](const QVNativeCall& call, QVScenePath& path) { return call.returnNumber(path.getPathPosition()); },
        [](const QVNativeCall& call) { return call.returnNumber(0); });
}

bool setPathPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    // Without a path the number is checked but then dropped, and the call still returns nothing.
    if (QVScenePath* path = selfPath(call)) path->setPathPosition(call.floatNumber(0));
    return call.returnNothing();
}

bool pathSize(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readPath(
        cx, argc, vp,
        [](const QVNativeCall& call, QVScenePath& path) {
            // The neutral answer below is a default-constructed Vec2.
            return call.returnObject(vec2ToJs(*call.context(), path.getPathSize()));
        },
        [](const QVNativeCall& call) { return call.returnObject(vec2ToJs(*call.context(), engine::Vec2())); });
}

// An entity's distance along its own section, or a point's (in path units) along the whole path.
bool positionOnPath(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - Entity or Vec3")) return false;
    if (!call.isObject(0)) return call.fail("expecting Entity or Vec3 argument");
    QVScenePath* path = selfPath(call);
    if (!path) return call.returnNumber(0);
    // An Entity instance takes precedence; any other object is tried as a Vec3.
    if (call.isInstance(0, QVScriptClassId::Entity)) {
        auto* entity = static_cast<QVEntityAssetCc*>(scriptPrivate(&call.arg(0).toObject()));
        if (!entity) return false;
        return call.returnNumber(path->getDistanceOnPath(entity, false));
    }
    engine::Vec3 point;
    // An object that does not convert to a Vec3 gives 0 instead of an error.
    if (!jsToVec3(*call.context(), call.arg(0), point)) return call.returnNumber(0);
    return call.returnNumber(path->getDistanceOfPoint(point));
}

bool anchorPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readPath(
        cx, argc, vp,
        [](const QVNativeCall& call, QVScenePath& path) {
            // The division turns engine coordinates into scene units: if kWorldScale were 2, an
            // anchor at (4, 0, 6) would come back as (2, 0, 3).
            return returnVec3(call, path.getAnchorPosition() / QVEntityCc::kWorldScale);
        },
        [](const QVNativeCall& call) { return returnVec3(call, engine::Vec3()); });
}

bool anchorRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readPath(
        cx, argc, vp,
        [](const QVNativeCall& call, QVScenePath& path) {
            // Rotations need no scaling, so the quaternion is passed through unchanged.
            return call.returnObject(quaternionToJs(*call.context(), path.getAnchorRotation()));
        },
        [](const QVNativeCall& call) { return call.returnObject(quaternionToJs(*call.context(), engine::Quaternion())); });
}

// Off the path the position is (0, 0, 0) and the rotation the identity.
bool anchorAtPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments, float position")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVScenePath* path = selfPath(call);
    if (!path) return call.returnNothing();
    engine::Vec3 position;
    engine::Quaternion rotation;
    // Position and rotation are out-parameters filled for the given distance along the path.
    path->getTransformAtDistance(call.floatNumber(0), position, rotation, false);
    // The record is rooted so that the garbage collector cannot reclaim it while the Vec3 and
    // quaternion objects below are being allocated.
    JS::RootedObject record(cx, JS_NewPlainObject(cx));
    if (!record) return false;
    // ObjectOrNullValue stores null in the field if the conversion returned no object.
    JS::RootedValue positionValue(cx, JS::ObjectOrNullValue(vec3ToJs(*call.context(), position / QVEntityCc::kWorldScale)));
    JS::RootedValue rotationValue(cx, JS::ObjectOrNullValue(quaternionToJs(*call.context(), rotation)));
    defineRecordField(cx, record, "position", positionValue);
    defineRecordField(cx, record, "rotation", rotationValue);
    return call.returnObject(record);
}

bool setAutoPositionUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    // Follows the same pattern as setPathPosition: the argument must be a boolean even when there
    // is no path.
    if (QVScenePath* path = selfPath(call)) path->setAutoPositionUpdate(call.boolean(0));
    return call.returnNothing();
}

bool pathTangent(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readPath(
        cx, argc, vp, [](const QVNativeCall& call, QVScenePath& path) { return returnVec3(call, path.getPathTangent()); },
        [](const QVNativeCall& call) { return returnVec3(call, engine::Vec3()); });
}

// The number after each name is the length that scripts see on the function; the natives check the
// real counts themselves, and JS_FS_END ends the list.
const JSFunctionSpec kScenePathMethods[] = {
    scriptFunction<pathPosition>("pathPosition", 0),
    scriptFunction<setPathPosition>("setPathPosition", 0),
    scriptFunction<pathSize>("pathSize", 0),
    scriptFunction<positionOnPath>("positionOnPath", 1),
    scriptFunction<anchorPosition>("anchorPosition", 0),
    scriptFunction<anchorRotationQuat>("anchorRotationQuat", 0),
    scriptFunction<anchorAtPosition>("anchorAtPosition", 3),
    scriptFunction<setAutoPositionUpdate>("setAutoPositionUpdate", 1),
    scriptFunction<pathTangent>("pathTangent", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kScenePathClass{kScenePath, nullptr, kScenePathMethods};

JSObject* scenePathToJs(QVBaseScriptContext& context, const QVScreenScene3D& scene) {
    JSObject* object = context.newObject(kScenePath);
    // A scene without a twin stores null here, which sceneOfScenePath later rejects at its
    // isObject check.
    if (object) JS::SetReservedSlot(object, 0, JS::ObjectOrNullValue(scene.jsObject()));
    return object;
}

QVScreenScene3D* sceneOfScenePath(JSObject* object) {
    // The class is checked first, so slot 0 of an object of another class is never read.
    if (!object || scriptClassOf(object) != kScenePath) return nullptr;
    const JS::Value& twin = JS::GetReservedSlot(object, 0);
    // The twin must still be a Scene object before its private pointer is cast to a scene.
    if (!twin.isObject() || scriptClassOf(&twin.toObject()) != QVScriptClassId::Scene) return nullptr;
    return static_cast<QVScreenScene3D*>(scriptPrivate(&twin.toObject()));
}

QVScenePath* scenePathOf(JSObject* object) {
    const QVScreenScene3D* scene = sceneOfScenePath(object);
    // Goes through the scene each time, so a path the scene no longer has is never returned.
    return scene ? scene->getScenePath() : nullptr;
}
