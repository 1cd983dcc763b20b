/*
 * Binds the script methods of the sub-scene component. Each native builds a QVNativeCall and
 * checks its arguments. It then resolves `this` through selfSubScene or one of the wrappers
 * getter, withAnimation and jointRead. The natives read or write the root node's transform,
 * keyframe animations named by model handles, bone values and the mesh colour. Vector arguments
 * pass through vectorAt, which takes either a Vec3 object or three numbers. Bone writes read the
 * whole bone value first and write all of it back, so setting one part keeps the others.
 */
#include "script/api/QVScriptApiClasses.h"

#include <memory>
#include <string>
#include <vector>

#include "app/QVMath3D.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentSubScene.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/api/QVComponentNatives.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

// The sub-scene component of a 3D entity: its root transform, keyframe animations
// and bones. Positions and bone translations are in scene units, the nodes' 50
// times larger; without a root the transform natives answer neutral values and
// set nothing.

namespace {

constexpr QVScriptClassId kSubScene = QVScriptClassId::SubScene;
constexpr QVScriptClassId kKeyframeAnimationModel = QVScriptClassId::KeyframeAnimationModel;
// Positions and bone translations are divided by kScale on the way out and multiplied on the way
// in. With the factor of 50, setPosition(1, 2, 3) puts the node at (50, 100, 150), and position()
// then answers (1, 2, 3).
constexpr float kScale = QVEntityCc::kWorldScale;

using KeyframeModel = std::shared_ptr<QVModelKeyframeAnimation>;

// Null when `this` is not a sub-scene component; each caller then returns false.
QVComponentSubScene* selfSubScene(const QVNativeCall& call) {
    return selfComponent<QVComponentSubScene>(call, kSubScene);
}

template <class Work>
bool getter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    // Fixes the component type and class id, so the lambdas below receive a component that is
    // already resolved.
    return componentGetter<QVComponentSubScene, kSubScene>(cx, argc, vp, work);
}

// Reads three consecutive arguments as floats; vectorAt checks them with numbersAt before calling
// this.
engine::Vec3 numbersFrom(const QVNativeCall& call, unsigned first) {
    return engine::Vec3(call.floatNumber(first), call.floatNumber(first + 1), call.floatNumber(first + 2));
}

bool numbersAt(const QVNativeCall& call, unsigned first, unsigned count) {
    for (unsigned i = first; i < first + count; ++i)
        if (!call.isNumber(i)) return false;
    return true;
}

// A Vec3 object at the index, or numbers from it on; a property read that throws counts as unreadable.
bool vectorAt(const QVNativeCall& call, unsigned index, engine::Vec3& out) {
    // Three arguments from the index on mean x, y, z. setPosition(1, 2, 3) has count 3 at index 0,
    // and setJointTranslation("b", 1, 2, 3) has count 4 at index 1.
    if (call.count() == index + 3) {
        if (!numbersAt(call, index, 3)) return false;
        out = numbersFrom(call, index);
        return true;
    }
    // Otherwise exactly one argument must remain and it must be an object. Any other count, such
    // as two numbers, fails.
    if (call.count() != index + 1 || !call.isObject(index)) return false;
    if (jsToVec3(*call.context(), call.arg(index), out)) return true;
    // Clearing the reader's exception lets the caller report its own text without a second error
    // pending.
    JS_ClearPendingException(call.cx());
    return false;
}

// --- the root's transform ---

template <engine::Vec3 (*Read)(const engine::Node&)>
bool rootVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentSubScene& subScene) {
        const engine::Node* root = subScene.subSceneNode();
        // With no root node the default Vec3 is returned and nothing is dereferenced.
        return call.returnObject(vec3ToJs(*call.context(), root ? Read(*root) : engine::Vec3()));
    });
}

// Root position in scene units, the inverse of placeRoot.
engine::Vec3 rootPosition(const engine::Node& root) { return root.getPosition3D() / kScale; }
engine::Vec3 rootRotation(const engine::Node& root) { return root.getRotation3D(); }
// Scale is read per axis, so a non-uniform scale survives a read followed by a write back.
engine::Vec3 rootScale(const engine::Node& root) { return {root.getScaleX(), root.getScaleY(), root.getScaleZ()}; }

void placeRoot(engine::Node& root, const engine::Vec3& v) { root.setPosition3D(v * kScale); }
void turnRoot(engine::Node& root, const engine::Vec3& v) { root.setRotation3D(v); }
void scaleRoot(engine::Node& root, const engine::Vec3& v) {
    root.setScaleX(v.x);
    root.setScaleY(v.y);
    root.setScaleZ(v.z);
}

constexpr const char* kRootVectorText = "expecting 1 or 3 arguments - Vec3 or x,y,z";

// The twin is checked before the vector is read.
template <void (*Apply)(engine::Node&, const engine::Vec3&)>
bool setRootVectorTwinFirst(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The count is checked first, so vectorAt only sees 1 or 3 arguments here, and `this` is
    // resolved before the vector is read.
    if (call.count() != 1 && call.count() != 3) return call.fail(kRootVectorText);
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    engine::Vec3 value;
    if (!vectorAt(call, 0, value)) return call.fail(kRootVectorText);
    // Without a root the call still succeeds and changes nothing.
    if (QVSprite3D* root = subScene->subSceneNode()) Apply(*root, value);
    return call.returnNothing();
}

bool setRootScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec3 value;
    // Here vectorAt alone checks the count, and it runs before `this` is resolved, so a bad vector
    // fails before a foreign `this` does.
    if (!vectorAt(call, 0, value)) return call.fail(kRootVectorText);
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    if (QVSprite3D* root = subScene->subSceneNode()) scaleRoot(*root, value);
    return call.returnNothing();
}

bool rotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentSubScene& subScene) {
        const QVSprite3D* root = subScene.subSceneNode();
        return call.returnObject(
            quaternionToJs(*call.context(), root ? root->getRotationQuat() : engine::Quaternion::identity()));
    });
}

// A quaternion that cannot be read reports the function's own text, not the reader's.
bool quaternionAt(const QVNativeCall& call, unsigned index, engine::Quaternion& out) {
    // No object check comes first: jsToQuaternion decides alone. Its failure is cleared so that
    // the caller's "Quat" text is the one reported.
    if (jsToQuaternion(*call.context(), call.arg(index), out)) return true;
    JS_ClearPendingException(call.cx());
    return false;
}

bool setRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Quat")) return false;
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    engine::Quaternion rotation;
    if (!quaternionAt(call, 0, rotation)) return call.fail("expecting 1 argument - Quat");
    if (QVSprite3D* root = subScene->subSceneNode()) root->setRotationQuat(rotation);
    return call.returnNothing();
}

// --- keyframe animations ---

// Only "Keyframe Animation Model" objects name an animation; a handle without a model passes none.
KeyframeModel animationAt(const QVNativeCall& call, unsigned index) {
    // Precondition: the argument was already checked with isInstance, since toObject is valid only
    // on an object value.
    return modelCast<QVModelKeyframeAnimation>(modelOfHandle(&call.arg(index).toObject(), kKeyframeAnimationModel));
}

bool playAnimation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The valid shapes are (animation) and (animation, boolean); a second argument of any other
    // type fails.
    const bool valid = (call.count() == 1 || call.count() == 2) && call.isInstance(0, kKeyframeAnimationModel) &&
                       (call.count() == 1 || call.isBool(1));
    if (!valid) return call.fail("expecting 1 or 2 arguments - animation, looped[optional]");
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    subScene->playAnimation(animationAt(call, 0), call.boolean(1));
    return call.returnNothing();
}

// The functions of one animation argument.
template <class Work>
bool withAnimation(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    // Exactly one argument, a keyframe animation model handle, checked before `this` is resolved.
    if (call.count() != 1 || !call.isInstance(0, kKeyframeAnimationModel))
        return call.fail("expecting 1 argument - animation");
    QVComponentSubScene* subScene = selfSubScene(call);
    // The work runs only when `this` resolves; a null component returns false.
    return subScene && work(call, *subScene, animationAt(call, 0));
}

bool stopAnimation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withAnimation(cx, argc, vp,
                         [](const QVNativeCall& call, QVComponentSubScene& subScene, const KeyframeModel& model) {
                             subScene.stopAnimation(model);
                             return call.returnNothing();
                         });
}

bool isAnimationPlaying(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withAnimation(cx, argc, vp,
                         [](const QVNativeCall& call, QVComponentSubScene& subScene, const KeyframeModel& model) {
                             return call.returnBool(subScene.isAnimationPlaying(model));
                         });
}

// Binds one const reader of the component, so animationTimeElapsed, animationSpeed and
// animationTransitionTime share one argument check.
template <float (QVComponentSubScene::*Read)(const KeyframeModel&) const>
bool animationNumber(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withAnimation(cx, argc, vp,
                         [](const QVNativeCall& call, QVComponentSubScene& subScene, const KeyframeModel& model) {
                             return call.returnNumber((subScene.*Read)(model));
                         });
}

bool setAnimationSpeed(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Unlike the transition time, the speed must be a number.
    if (call.count() != 2 || !call.isInstance(0, kKeyframeAnimationModel) || !call.isNumber(1))
        return call.fail("expecting 2 arguments - animation, speed");
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    subScene->setAnimationSpeed(animationAt(call, 0), call.floatNumber(1));
    return call.returnNothing();
}

// The time is read by the number rule: a value that is not a number gives 0.
bool setAnimationTransitionTime(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 || !call.isInstance(0, kKeyframeAnimationModel))
        return call.fail("expecting 2 arguments - animation, time");
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    subScene->setAnimationTransitionTime(animationAt(call, 0), call.floatNumber(1));
    return call.returnNothing();
}

bool animations(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentSubScene& subScene) {
        // A local copy, so the array builder indexes a fixed list while the handles are made.
        const std::vector<KeyframeModel> running = subScene.animations();
        return call.returnObject(
            newScriptArray(call.cx(), running.size(), [&](std::size_t i, JS::MutableHandleValue v) {
                // Each element becomes a new model handle of the keyframe class. A handle that
                // cannot be made returns false to the array builder.
                JSObject* handle = modelHandleToJs(*call.context(), kKeyframeAnimationModel, running[i]);
                if (!handle) return false;
                v.setObject(*handle);
                return true;
            }));
    });
}

// --- bones ---

// The whole animation value of a bone; zeros and the identity when there is no such bone.
struct Joint {
    engine::Vec3 translation;
    // Identity, so a bone that is missing reads as no rotation rather than a zero quaternion.
    engine::Quaternion rotation = engine::Quaternion::identity();
    engine::Vec3 scale;
    // Zero weight is the answer for a bone that is missing.
    float weight = 0.0f;
};

Joint readJoint(const QVComponentSubScene& subScene, const std::string& bone) {
    // The defaults remain wherever jointValue writes nothing, which gives the zeros and identity
    // named above.
    Joint joint;
    subScene.jointValue(bone, &joint.translation, &joint.rotation, &joint.scale, &joint.weight);
    return joint;
}

template <class Work>
bool jointRead(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    // Exactly one string argument, the bone name, checked before `this` is resolved.
    if (call.count() != 1 || !call.isString(0)) return call.fail("expecting 1 argument - joint");
    QVComponentSubScene* subScene = selfSubScene(call);
    return subScene && work(call, readJoint(*subScene, call.string(0)));
}

// The bone's translation in scene units.
bool jointTranslation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return jointRead(cx, argc, vp, [](const QVNativeCall& call, const Joint& joint) {
        // Divided by kScale, the inverse of replaceTranslation.
        return call.returnObject(vec3ToJs(*call.context(), joint.translation / kScale));
    });
}

bool jointRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return jointRead(cx, argc, vp, [](const QVNativeCall& call, const Joint& joint) {
        // Euler angles through eulerNegZFromQuaternion, the inverse of quaternionFromEulerNegZ
        // used by setJointRotation.
        return call.returnObject(vec3ToJs(*call.context(), eulerNegZFromQuaternion(joint.rotation)));
    });
}

bool jointRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return jointRead(cx, argc, vp, [](const QVNativeCall& call, const Joint& joint) {
        return call.returnObject(quaternionToJs(*call.context(), joint.rotation));
    });
}

bool jointScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return jointRead(cx, argc, vp, [](const QVNativeCall& call, const Joint& joint) {
        return call.returnObject(vec3ToJs(*call.context(), joint.scale));
    });
}

bool jointWeight(JSContext* cx, unsigned argc, JS::Value* vp) {
    return jointRead(cx, argc, vp,
                     [](const QVNativeCall& call, const Joint& joint) { return call.returnNumber(joint.weight); });
}

// Reads the bone's whole value, lets the write replace one part and writes all of it back.
template <class Replace>
bool writeJoint(const QVNativeCall& call, const Replace& replace) {
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    const std::string bone = call.string(0);
    // Read, change, then write: setJointScale changes only the scale and writes back the earlier
    // translation, rotation and weight unchanged.
    Joint joint = readJoint(*subScene, bone);
    replace(joint);
    subScene->setJointValue(bone, joint.translation, joint.rotation, joint.scale, joint.weight);
    return call.returnNothing();
}

constexpr const char* kJointVectorText = "expecting 2 arguments - joint, Vec3 or x,y,z";

template <void (*Replace)(Joint&, const engine::Vec3&)>
bool setJointVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec3 value;
    // The bone name must be argument 0 and the vector starts at 1, so only 2 or 4 arguments pass.
    if (!call.isString(0) || !vectorAt(call, 1, value)) return call.fail(kJointVectorText);
    return writeJoint(call, [&](Joint& joint) { Replace(joint, value); });
}

// Scene units in, as jointTranslation reads them: writing back what was read keeps the bone in place.
void replaceTranslation(Joint& joint, const engine::Vec3& v) { joint.translation = v * kScale; }
// Euler angles in, stored as a quaternion, matching what jointRotation reads out.
void replaceRotation(Joint& joint, const engine::Vec3& v) { joint.rotation = quaternionFromEulerNegZ(v); }
void replaceScale(Joint& joint, const engine::Vec3& v) { joint.scale = v; }

bool setJointRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Quaternion rotation;
    // The count is checked here because quaternionAt does not check it.
    if (call.count() != 2 || !call.isString(0) || !quaternionAt(call, 1, rotation))
        return call.fail("expecting 2 arguments - joint, Quat");
    return writeJoint(call, [&](Joint& joint) { joint.rotation = rotation; });
}

bool setJointWeight(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments - joint, weight")) return false;
    if (!call.isString(0) || !call.isNumber(1)) return call.fail("expecting 1 argument - joint");
    // Read before writeJoint, so the lambda only copies a float.
    const float weight = call.floatNumber(1);
    return writeJoint(call, [&](Joint& joint) { joint.weight = weight; });
}

bool attachEntity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 || !call.isString(0) || !call.isInstance(1, QVScriptClassId::Entity))
        return call.fail("expecting 2 arguments - joint, entity");
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    // Looked up only after the type check; a null entity returns false.
    auto* entity = call.nativeArg<QVEntityAssetCc>(1, QVScriptClassId::Entity);
    if (!entity) return false;
    subScene->attachEntity(call.string(0), entity);
    return call.returnNothing();
}

// --- meshes ---

bool setColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // hasColorCount allows 3 or 4 arguments. The numbers are checked only after `this` resolves,
    // so a foreign `this` fails first.
    if (!hasColorCount(call)) return call.fail("expecting 3 or 4 arguments - r,g,b,a[optional]");
    QVComponentSubScene* subScene = selfSubScene(call);
    if (!subScene) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    subScene->setColor(colorArguments(call));
    return call.returnNothing();
}

bool meshComponents(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentSubScene& subScene) {
        const std::vector<const QVJsObject*> meshes = withTwins(subScene.meshComponents());
        return call.returnObject(newTwinArray(call.cx(), meshes.size(), meshes));
    });
}

// The number after each name is the function length scripts see, not a limit; each native checks
// its own count.
const JSFunctionSpec kSubSceneMethods[] = {
    scriptFunction<rootVector<rootPosition>>("position", 0),
    scriptFunction<setRootVectorTwinFirst<placeRoot>>("setPosition", 1),
    scriptFunction<rootVector<rootRotation>>("rotation", 0),
    scriptFunction<setRootVectorTwinFirst<turnRoot>>("setRotation", 1),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<setRotationQuat>("setRotationQuat", 1),
    scriptFunction<rootVector<rootScale>>("scale", 0),
    scriptFunction<setRootScale>("setScale", 1),
    scriptFunction<playAnimation>("playAnimation", 1),
    scriptFunction<stopAnimation>("stopAnimation", 1),
    scriptFunction<animations>("animations", 0),
    scriptFunction<isAnimationPlaying>("isAnimationPlaying", 1),
    scriptFunction<animationNumber<&QVComponentSubScene::animationTimeElapsed>>("animationTimeElapsed", 1),
    scriptFunction<animationNumber<&QVComponentSubScene::animationSpeed>>("animationSpeed", 1),
    scriptFunction<setAnimationSpeed>("setAnimationSpeed", 2),
    scriptFunction<animationNumber<&QVComponentSubScene::animationTransitionTime>>("animationTransitionTime", 1),
    scriptFunction<setAnimationTransitionTime>("setAnimationTransitionTime", 2),
    scriptFunction<jointTranslation>("jointTranslation", 1),
    scriptFunction<setJointVector<replaceTranslation>>("setJointTranslation", 2),
    scriptFunction<jointRotation>("jointRotation", 1),
    scriptFunction<setJointVector<replaceRotation>>("setJointRotation", 2),
    scriptFunction<jointRotationQuat>("jointRotationQuat", 1),
    scriptFunction<setJointRotationQuat>("setJointRotationQuat", 2),
    scriptFunction<jointScale>("jointScale", 1),
    scriptFunction<setJointVector<replaceScale>>("setJointScale", 2),
    scriptFunction<jointWeight>("jointWeight", 1),
    scriptFunction<setJointWeight>("setJointWeight", 2),
    scriptFunction<attachEntity>("attachEntity", 2),
    scriptFunction<componentNameNative>("name", 0),
    scriptFunction<setColor>("setColor", 3),
    scriptFunction<meshComponents>("meshComponents", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kSubSceneClass{kSubScene, nullptr, kSubSceneMethods};
