/*
 * Exposes a 3D scene's camera entity to scripts. Three helpers set the policy for an object
 * without a camera. read answers a neutral value. setNumber, with failWithout false, succeeds with
 * no effect. readOrFail and setNumber with failWithout true use the reporting lookup and return
 * false. Arguments are usually checked before the camera is looked up, except where a comment says
 * otherwise. Positions are divided by kScale on the way out and multiplied by it on the way in.
 * Rotations, follow vectors and ray directions cross unscaled. Screen conversions and rays are
 * computed by the entity's own methods.
 */
#include "script/api/QVScriptApiClasses.h"

#include "engine/base/Director.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/scene/Camera.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityCameraCc.h"

// The camera entity of a 3D scene. Positions cross in scene units (the node
// holds 50 times more); rotations in degrees; follow vectors as stored. What an
// object without camera answers differs by function: a neutral value, success
// without effect, or "null reference".

namespace {

// Used for every `this` lookup and for the class definition.
constexpr QVScriptClassId kCamera = QVScriptClassId::Camera;
// Divides node positions on the way out to scripts and multiplies scene positions on the way in.
constexpr float kScale = QVEntityCc::kWorldScale;

// The camera without reporting anything when the object has none.
QVEntityCameraCc* quietCamera(const QVNativeCall& call) { return call.selfIfAny<QVEntityCameraCc>(kCamera); }

// The reporting lookup. Natives that use it return false at once on null.
QVEntityCameraCc* camera(const QVNativeCall& call) { return call.self<QVEntityCameraCc>(kCamera); }

// Wraps a Vec3 in a script object as the call's return value.
bool returnVec3(const QVNativeCall& call, const engine::Vec3& value) {
    return call.returnObject(vec3ToJs(*call.context(), value));
}

// Does the same for Vec2.
bool returnVec2(const QVNativeCall& call, const engine::Vec2& value) {
    return call.returnObject(vec2ToJs(*call.context(), value));
}

// The shape of the readers: no arguments, then the camera (or a neutral answer).
template <class Answer, class Neutral>
bool read(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer, const Neutral& neutral) {
    // The count is checked before the camera, so a wrong count fails even without a camera.
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVEntityCameraCc* entity = quietCamera(call);
    return entity ? answer(call, *entity) : neutral(call);
}

template <class Answer>
bool readOrFail(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVEntityCameraCc* entity = camera(call);
    // Without a camera, && returns false and skips the answer lambda.
    return entity && answer(call, *entity);
}

// One number argument, then the camera; without one, success or failure as asked.
template <class Apply>
bool setNumber(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText, bool failWithout,
               const Apply& apply) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, countText)) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    // failWithout picks the lookup. For example, setFieldOfView on an object without a camera
    // returns nothing, but setNearPlane returns false.
    QVEntityCameraCc* entity = failWithout ? camera(call) : quietCamera(call);
    if (entity) apply(*entity, call.floatNumber(0));
    else if (failWithout) return false;
    return call.returnNothing();
}

bool setProjectionMatrix(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - matrix")) return false;
    if (!call.isObject(0)) return call.fail("expecting Mat4 argument");
    engine::Mat4 matrix;
    // The matrix is parsed before the camera lookup, so a malformed matrix fails even on an object
    // without one.
    if (!jsToMat4(*call.context(), call.arg(0), matrix)) return false;
    if (QVEntityCameraCc* entity = quietCamera(call)) {
        entity->setProjectionMatrix(matrix);
        // The qualified call invokes Node's own setPositionZ, not any override in the entity
        // class. It moves z by 0.001 node units after the matrix is set.
        entity->engine::Node::setPositionZ(entity->getPosition3D().z + 0.001f);
    }
    return call.returnNothing();
}

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 && call.count() != 3) return call.fail("expecting 2 or 3 arguments - x, y, optional z");
    // All arguments must be numbers before the camera is looked up. Without a camera the call
    // succeeds with no effect.
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVEntityCameraCc* entity = quietCamera(call);
    if (!entity) return call.returnNothing();
    if (call.count() == 3)
        entity->setPosition3D(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)) * kScale);
    else
        entity->engine::Node::setPosition(call.floatNumber(0), call.floatNumber(1));
    return call.returnNothing();
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return read(
        cx, argc, vp,
        [](const QVNativeCall& call, QVEntityCameraCc& entity) { return returnVec3(call, entity.getPosition3D() / kScale); },
        [](const QVNativeCall& call) { return returnVec3(call, engine::Vec3()); });
}

bool worldRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return read(
        cx, argc, vp,
        [](const QVNativeCall& call, QVEntityCameraCc& entity) {
            engine::Quaternion rotation;
            // Only the rotation is taken, from the world transform of the inner camera node, not
            // of the entity itself.
            entity.camera()->getNodeToWorldTransform().decompose(nullptr, &rotation, nullptr);
            return call.returnObject(quaternionToJs(*call.context(), rotation));
        },
        [](const QVNativeCall& call) { return call.returnObject(quaternionToJs(*call.context(), engine::Quaternion())); });
}

// Returns the inner camera node's world translation in node units. Both world readers and
// setWorldPosition use it.
engine::Vec3 cameraWorldPosition(const QVEntityCameraCc& entity) {
    engine::Vec3 translation;
    entity.camera()->getNodeToWorldTransform().decompose(nullptr, nullptr, &translation);
    return translation;
}

bool worldPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return read(
        cx, argc, vp,
        [](const QVNativeCall& call, QVEntityCameraCc& entity) {
            // The same point divided down to scene units.
            return returnVec3(call, cameraWorldPosition(entity) / kScale);
        },
        [](const QVNativeCall& call) { return returnVec3(call, engine::Vec3()); });
}

// Moves the node so that the rendering camera stands at the world point: the
// difference to where it stands now, brought into the parent's space.
bool setWorldPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVEntityCameraCc* entity = quietCamera(call);
    if (!entity) return call.returnNothing();
    const engine::Vec3 target(call.floatNumber(0) * kScale, call.floatNumber(1) * kScale, call.floatNumber(2) * kScale);
    // The node's world transform times the inverse of its local transform leaves the parent's
    // transform to world.
    const engine::Mat4 parentToWorld =
        entity->getNodeToWorldTransform() * entity->getNodeToParentTransform().getInversed();
    // The difference is measured from the inner camera, so an offset between the entity and that
    // camera is kept.
    const engine::Vec3 shift = parentToWorld.getInversed().transformVector(target - cameraWorldPosition(*entity));
    entity->setWorldPosition(entity->engine::Node::getPosition3D() + shift);
    return call.returnNothing();
}

bool setRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    // The three numbers go to setRotation3D as given, without kScale.
    if (QVEntityCameraCc* entity = quietCamera(call))
        entity->setRotation3D(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
    return call.returnNothing();
}

bool setRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Quaternion")) return false;
    if (!call.isObject(0)) return call.fail("expecting Quaternion argument");
    engine::Quaternion rotation;
    // Parsing comes before the camera lookup, so a bad quaternion fails even without a camera.
    if (!jsToQuaternion(*call.context(), call.arg(0), rotation)) return call.fail("parsing arguments error");
    if (QVEntityCameraCc* entity = quietCamera(call)) entity->setRotationQuat(rotation);
    return call.returnNothing();
}

bool rotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return read(
        cx, argc, vp,
        [](const QVNativeCall& call, QVEntityCameraCc& entity) { return returnVec3(call, entity.getRotation3D()); },
        [](const QVNativeCall& call) { return returnVec3(call, engine::Vec3()); });
}

bool rotationFollowSmooth(JSContext* cx, unsigned argc, JS::Value* vp) {
    return read(
        cx, argc, vp,
        [](const QVNativeCall& call, QVEntityCameraCc& entity) {
            return call.returnNumber(entity.getRotationFollowSmooth());
        },
        [](const QVNativeCall& call) { return call.returnNumber(0); });
}

bool setRotationFollowSmooth(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNumber(cx, argc, vp, "expecting 1 argument - float", false,
                     [](QVEntityCameraCc& entity, float value) { entity.setRotationFollowSmooth(value); });
}

bool setPositionFollow(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - String (name of follow attribute)")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    // The string is passed to the entity as given. Without a camera the call succeeds with no
    // effect.
    if (QVEntityCameraCc* entity = quietCamera(call)) entity->setPositionFollow(call.string(0));
    return call.returnNothing();
}

// The three follow vectors share their reader and setter; the setter checks the camera before the arguments' kinds.
using FollowVector = engine::Vec3& (QVEntityCameraCc::*)();

template <FollowVector Vector>
bool followVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readOrFail(cx, argc, vp, [](const QVNativeCall& call, QVEntityCameraCc& entity) {
        // Each accessor returns a reference, so the setter below assigns through the same member
        // pointer.
        return returnVec3(call, (entity.*Vector)());
    });
}

template <FollowVector Vector>
bool setFollowVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Only the count is checked before the camera, so an object without a camera fails before any
    // kind error.
    if (call.count() != 1 && call.count() != 3) return call.fail("expecting 1 or 3 arguments - x, y, z or Vec3 obj");
    QVEntityCameraCc* entity = camera(call);
    if (!entity) return false;
    engine::Vec3 value;
    if (call.count() == 1) {
        if (!call.isObject(0)) return call.fail("expecting 1 Vec3 argument");
        jsToVec3(*call.context(), call.arg(0), value);
    } else {
        if (!call.allNumbers()) return call.fail("expecting 3 number arguments");
        value = engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
    }
    (entity->*Vector)() = value;
    return call.returnNothing();
}

bool setFieldOfView(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNumber(cx, argc, vp, "expecting 1 argument - float", false,
                     [](QVEntityCameraCc& entity, float value) { entity.setFieldOfView(value); });
}

bool fieldOfView(JSContext* cx, unsigned argc, JS::Value* vp) {
    return read(
        cx, argc, vp,
        [](const QVNativeCall& call, QVEntityCameraCc& entity) { return call.returnNumber(entity.fieldOfView()); },
        [](const QVNativeCall& call) { return call.returnNothing(); });
}

bool setOrthoScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Fails without a camera, as do the near-plane and far-plane setters.
    return setNumber(cx, argc, vp, "expecting 1 argument - scale", true,
                     [](QVEntityCameraCc& entity, float value) { entity.setOrthographicScale(value); });
}

bool orthoScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readOrFail(cx, argc, vp, [](const QVNativeCall& call, QVEntityCameraCc& entity) {
        // Fails without a camera, like the other readOrFail readers.
        return call.returnNumber(entity.orthographicScale());
    });
}

bool setNearPlane(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNumber(cx, argc, vp, "expecting 1 argument - plane", true,
                     [](QVEntityCameraCc& entity, float value) { entity.setNearPlane(value); });
}

bool nearPlane(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readOrFail(cx, argc, vp, [](const QVNativeCall& call, QVEntityCameraCc& entity) {
        // Returns the entity's near-plane value as a number.
        return call.returnNumber(entity.nearPlane());
    });
}

bool setFarPlane(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNumber(cx, argc, vp, "expecting 1 argument - plane", true,
                     [](QVEntityCameraCc& entity, float value) { entity.setFarPlane(value); });
}

bool farPlane(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readOrFail(cx, argc, vp, [](const QVNativeCall& call, QVEntityCameraCc& entity) {
        // Returns the entity's far-plane value as a number.
        return call.returnNumber(entity.farPlane());
    });
}

bool setProjection(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - projection")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    // The reporting lookup, so an object without a camera fails after the argument checks.
    QVEntityCameraCc* entity = camera(call);
    if (!entity) return false;
    entity->setProjection(call.string(0));
    return call.returnNothing();
}

bool projection(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readOrFail(cx, argc, vp, [](const QVNativeCall& call, QVEntityCameraCc& entity) {
        // Returns the name the entity reports, as a string.
        return call.returnString(entity.getProjectionName());
    });
}

bool screenToWorld(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 && call.count() != 3) return call.fail("expecting 2 or 3 arguments - x, y, z[optional]");
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVEntityCameraCc* entity = camera(call);
    if (!entity) return false;
    // With two arguments the depth is 0.
    const float depth = call.count() == 3 ? call.floatNumber(2) : 0.0f;
    // The entity's result is returned as given, through the entity's screenToWorld with true.
    return returnVec3(call, entity->screenToWorld(engine::Vec3(call.floatNumber(0), call.floatNumber(1), depth), true));
}

bool worldToScreen(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVEntityCameraCc* entity = camera(call);
    if (!entity) return false;
    // The numbers go to the entity as given and come back as a Vec2.
    return returnVec2(call,
                      entity->worldToScreen(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)), true));
}

bool returnScreenRay(const QVNativeCall& call, const QVEntityCameraCc& entity, const engine::Vec2& point) {
    engine::Ray ray = entity.screenPointToRay(point, true);
    // Only the origin is divided to scene units. The direction is returned as the entity computed
    // it.
    ray.origin = ray.origin / kScale;
    return call.returnObject(rayToJs(*call.context(), ray));
}

bool screenRay(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - pos")) return false;
    if (!call.isObject(0)) return call.fail("expecting Vec2 argument");
    QVEntityCameraCc* entity = camera(call);
    if (!entity) return false;
    engine::Vec2 point;
    // The point is read from the Vec2 object before the ray is built.
    jsToVec2(*call.context(), call.arg(0), point);
    return returnScreenRay(call, *entity, point);
}

bool screenCenterRay(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readOrFail(cx, argc, vp, [](const QVNativeCall& call, QVEntityCameraCc& entity) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // Casts a ray through the middle of the window. For example, a window of 1280 by 720 gives
        // (640, 360).
        return returnScreenRay(call, entity, engine::Vec2(window.width * 0.5f, window.height * 0.5f));
    });
}

// The natives check argument counts themselves, whatever number a row gives.
const JSFunctionSpec kCameraMethods[] = {
    scriptFunction<setProjectionMatrix>("setProjectionMatrix", 1),
    scriptFunction<setPosition>("setPosition", 3),
    scriptFunction<position>("position", 0),
    scriptFunction<worldRotation>("worldRotation", 0),
    scriptFunction<worldPosition>("worldPosition", 0),
    scriptFunction<setWorldPosition>("setWorldPosition", 3),
    scriptFunction<setRotation>("setRotation", 3),
    scriptFunction<setRotationQuat>("setRotationQuat", 1),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<rotationFollowSmooth>("rotationFollowSmooth", 0),
    scriptFunction<setRotationFollowSmooth>("setRotationFollowSmooth", 1),
    scriptFunction<setPositionFollow>("setPositionFollow", 1),
    scriptFunction<followVector<&QVEntityCameraCc::followForce>>("followForce", 0),
    scriptFunction<setFollowVector<&QVEntityCameraCc::followForce>>("setFollowForce", 1),
    scriptFunction<followVector<&QVEntityCameraCc::followOffset>>("followOffset", 0),
    scriptFunction<setFollowVector<&QVEntityCameraCc::followOffset>>("setFollowOffset", 1),
    scriptFunction<followVector<&QVEntityCameraCc::followThreshold>>("followThreshold", 0),
    scriptFunction<setFollowVector<&QVEntityCameraCc::followThreshold>>("setFollowThreshold", 1),
    scriptFunction<setFieldOfView>("setFieldOfView", 1),
    scriptFunction<fieldOfView>("fieldOfView", 0),
    scriptFunction<setOrthoScale>("setOrthoScale", 1),
    scriptFunction<orthoScale>("orthoScale", 0),
    scriptFunction<setNearPlane>("setNearPlane", 1),
    scriptFunction<nearPlane>("nearPlane", 0),
    scriptFunction<setFarPlane>("setFarPlane", 1),
    scriptFunction<farPlane>("farPlane", 0),
    scriptFunction<setProjection>("setProjection", 1),
    scriptFunction<projection>("projection", 0),
    scriptFunction<screenToWorld>("screenToWorld", 2),
    scriptFunction<worldToScreen>("worldToScreen", 3),
    scriptFunction<screenRay>("screenRay", 1),
    scriptFunction<screenCenterRay>("screenCenterRay", 0),
    JS_FS_END,
};

}  // namespace

// Defined with nullptr where kAnimationClass gives a constructor native.
const QVScriptClassDefinition kCameraClass{kCamera, nullptr, kCameraMethods};
