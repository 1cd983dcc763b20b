/*
 * Exposes the sprite-animation component of an entity to scripts. Each native first checks its
 * argument count and kinds, then resolves `this` to the component, and returns false without
 * further work when that fails. Position, rotation, scale, mode and depth go through the
 * component's own stored values. Quaternion rotation and visibility go through its animation
 * object, so they have an effect only while one exists. Getters, flag setters, boxes, colour and
 * name come from the shared component helpers, which are bound here to this component type and
 * class id. The table at the end names each native for scripts.
 */
#include "script/api/QVScriptApiClasses.h"

#include "components/QVComponentAnimation.h"
#include "engine/math/Quaternion.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPAnimationObject.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/api/QVComponentNatives.h"

// The sprite-animation component of a 3D entity. Its placement is in model units
// and stored, so it holds also while the component shows no animation object.

namespace {

// This one class id serves both the `this` lookups and the class definition.
constexpr QVScriptClassId kAnimationComponent = QVScriptClassId::AnimationComponent;

using SpriteAnimation = QVComponentAnimation;

// Binds the shared getter helper to this component type and class id, so each reader supplies only
// its lambda.
template <class Work>
bool getter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    return componentGetter<SpriteAnimation, kAnimationComponent>(cx, argc, vp, work);
}

// Binds the shared flag-setter helper in the same way. The lambdas receive the component and the
// boolean.
template <class Work>
bool flagSetter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    return componentFlagSetter<SpriteAnimation, kAnimationComponent>(cx, argc, vp, work);
}

// The natives in this file return false when this is null, and add no message of their own.
SpriteAnimation* selfAnimation(const QVNativeCall& call) {
    return selfComponent<SpriteAnimation>(call, kAnimationComponent);
}

// One Vec3 object or three numbers.
template <void (SpriteAnimation::*Write)(engine::Vec3)>
bool setVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    // All argument checks come before the `this` lookup, so a malformed call fails with its
    // message even on an object that is not this component.
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 && call.count() != 3) return call.fail("expecting 1 or 3 arguments - Vec3 or x,y,z");
    if (call.count() == 1 && !call.isObject(0)) return call.fail("expecting 1 Vec3 argument");
    if (call.count() == 3 && !call.allNumbers()) return call.fail("expecting 3 number arguments");
    SpriteAnimation* animation = selfAnimation(call);
    if (!animation) return false;
    engine::Vec3 value(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
    // In the one-argument form the Vec3 object replaces the value, and a failed conversion makes
    // the native return false.
    if (call.count() == 1 && !jsToVec3(*call.context(), call.arg(0), value)) return false;
    (animation->*Write)(value);
    return call.returnNothing();
}

template <engine::Vec3 (SpriteAnimation::*Read)() const>
bool vector(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Instantiated once per reader in the table through the member pointer, in the same way as
    // setVector.
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        return call.returnObject(vec3ToJs(*call.context(), (animation.*Read)()));
    });
}

// The quaternion natives need the animation object; without one they set nothing and answer the identity.
bool setRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Quaternion")) return false;
    if (!call.isObject(0)) return call.fail("expecting Quaternion argument");
    SpriteAnimation* animation = selfAnimation(call);
    if (!animation) return false;
    engine::Quaternion rotation;
    // On a failed conversion the pending exception is cleared, so the only error left is this
    // native's own message.
    if (!jsToQuaternion(*call.context(), call.arg(0), rotation)) {
        JS_ClearPendingException(cx);
        return call.fail("parsing arguments error");
    }
    // The order is count, kind, `this`, parse, then node, so a call with no animation object still
    // fails on a bad quaternion.
    if (QVPAnimationObject* node = animation->animationObject()) node->setRotationQuat(rotation);
    return call.returnNothing();
}

bool rotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        // Without an animation object the answer is the identity quaternion, not an error.
        QVPAnimationObject* node = animation.animationObject();
        return call.returnObject(
            quaternionToJs(*call.context(), node ? node->getRotationQuat() : engine::Quaternion::identity()));
    });
}

// A Vec2 or Vec3 object, x and y, or x, y and a z that must be a number and is not used.
bool setScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // A count of 0 or more than 3 is rejected before any kind check.
    if (call.count() < 1 || call.count() > 3)
        return call.fail("expecting 1, 2, or 3 arguments - Vec2/Vec3, x,y, or x,y,z");
    if (call.count() == 1 && !call.isObject(0)) return call.fail("expecting Vec2/Vec3 argument");
    if (call.count() == 2 && !call.allNumbers()) return call.fail("expecting 2 number arguments");
    if (call.count() == 3 && !call.allNumbers()) return call.fail("expecting 3 number arguments");
    SpriteAnimation* animation = selfAnimation(call);
    if (!animation) return false;
    engine::Vec2 scale(call.floatNumber(0), call.floatNumber(1));
    if (call.count() == 1 && !jsToVec2(*call.context(), call.arg(0), scale)) return false;
    // Only x and y reach the component.
    animation->setScale(scale.x, scale.y);
    return call.returnNothing();
}

bool scale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        // z is always reported as 1, since the component is given only x and y.
        return call.returnObject(vec3ToJs(*call.context(), engine::Vec3(animation.scaleX(), animation.scaleY(), 1.0f)));
    });
}

bool setAnimation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - animation")) return false;
    // The argument's class is checked before `this` is looked up.
    if (!call.isInstance(0, QVScriptClassId::AnimationModel)) return call.fail("expecting Animation argument");
    SpriteAnimation* animation = selfAnimation(call);
    if (!animation) return false;
    // A handle whose model is not an animation model casts to null, and the native then returns
    // false.
    auto model = modelKindCast<QVModelAnimation>(call.modelArg(0, QVScriptClassId::AnimationModel));
    if (!model) return false;
    animation->setAnimation(model);
    return call.returnNothing();
}

bool animationModel(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        // Returns a handle of the AnimationModel class around whatever model the component holds
        // now.
        return call.returnObject(
            modelHandleToJs(*call.context(), QVScriptClassId::AnimationModel, animation.animationModel()));
    });
}

bool dimensions(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        return call.returnObject(rectToJs(*call.context(), animation.dimensions()));
    });
}

bool setVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return flagSetter(cx, argc, vp, [](SpriteAnimation& animation, bool visible) {
        // Visibility lives on the animation object. Setting it without one does nothing, and
        // isVisible then answers false.
        if (QVPAnimationObject* node = animation.animationObject()) node->setVisible(visible);
    });
}

bool isVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        QVPAnimationObject* node = animation.animationObject();
        // Returns false when there is no animation object, whatever was set earlier.
        return call.returnBool(node && node->isVisible());
    });
}

bool set3DMode(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The flag goes straight to the component, whether or not an animation object exists.
    return flagSetter(cx, argc, vp, [](SpriteAnimation& animation, bool mode3D) { animation.set3DMode(mode3D); });
}

bool is3DMode(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        // Reports the component's stored 3D flag.
        return call.returnBool(animation.is3DMode());
    });
}

// Scripts choose between no billboard and the point billboard; the plane one is the model's alone.
bool setBillboardMode(JSContext* cx, unsigned argc, JS::Value* vp) {
    return flagSetter(cx, argc, vp, [](SpriteAnimation& animation, bool billboard) {
        // true selects the point billboard and false selects no billboard.
        animation.setBillboardMode(billboard ? SpriteAnimation::kPointBillboard : SpriteAnimation::kNoBillboard);
    });
}

bool isBillboardMode(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        // Reports true only in 3D mode with any billboard mode other than none, so a plane
        // billboard set by the model also reports true.
        return call.returnBool(animation.is3DMode() && animation.billboardMode() != SpriteAnimation::kNoBillboard);
    });
}

// Truncated toward zero by the integer rule: 2.9 gives 2, -2.9 gives -2.
bool setDepth(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 - depth")) return false;
    // A non-number is rejected before `this` is looked up.
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    SpriteAnimation* animation = selfAnimation(call);
    if (!animation) return false;
    // The value is truncated by integer() before it reaches the component.
    animation->setDepth(call.integer(0));
    return call.returnNothing();
}

bool depth(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, SpriteAnimation& animation) {
        // Reads depthOrder() from the component and returns it as a number.
        return call.returnNumber(animation.depthOrder());
    });
}

// The natives check argument counts themselves, whatever number a row gives. Several rows reuse
// shared component natives rather than functions from this file.
const JSFunctionSpec kAnimationComponentMethods[] = {
    scriptFunction<setVector<&SpriteAnimation::setPosition>>("setPosition", 1),
    scriptFunction<vector<&SpriteAnimation::position>>("position", 0),
    scriptFunction<setVector<&SpriteAnimation::setRotation>>("setRotation", 1),
    scriptFunction<vector<&SpriteAnimation::rotation>>("rotation", 0),
    scriptFunction<setRotationQuat>("setRotationQuat", 1),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<setScale>("setScale", 1),
    scriptFunction<scale>("scale", 0),
    scriptFunction<setAnimation>("setAnimation", 1),
    scriptFunction<animationModel>("animation", 0),
    scriptFunction<componentBox<SpriteAnimation, kAnimationComponent, &SpriteAnimation::localAABB>>("localAABB", 0),
    scriptFunction<componentBox<SpriteAnimation, kAnimationComponent, &SpriteAnimation::transformedAABB>>(
        "transformedAABB", 0),
    scriptFunction<componentBox<SpriteAnimation, kAnimationComponent, &SpriteAnimation::worldAABB>>("worldAABB", 0),
    scriptFunction<componentOrientedBox<SpriteAnimation, kAnimationComponent, &SpriteAnimation::transformedOBB>>(
        "transformedOBB", 0),
    scriptFunction<componentOrientedBox<SpriteAnimation, kAnimationComponent, &SpriteAnimation::worldOBB>>("worldOBB",
                                                                                                           0),
    scriptFunction<dimensions>("dimensions", 0),
    scriptFunction<setVisible>("setVisible", 1),
    scriptFunction<isVisible>("isVisible", 0),
    scriptFunction<set3DMode>("set3DMode", 1),
    scriptFunction<is3DMode>("is3DMode", 0),
    scriptFunction<setBillboardMode>("setBillboardMode", 1),
    scriptFunction<isBillboardMode>("isBillboardMode", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<globalDepthNative>("globalDepth", 0),
    scriptFunction<setGlobalDepthNative>("setGlobalDepth", 1),
    scriptFunction<componentSetColor<SpriteAnimation, kAnimationComponent>>("setColor", 3),
    scriptFunction<componentColor<SpriteAnimation, kAnimationComponent>>("color", 0),
    scriptFunction<setDepth>("setDepth", 3),
    scriptFunction<depth>("depth", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

// Defined with nullptr where kAnimationClass gives a constructor native.
const QVScriptClassDefinition kAnimationComponentClass{kAnimationComponent, nullptr, kAnimationComponentMethods};
