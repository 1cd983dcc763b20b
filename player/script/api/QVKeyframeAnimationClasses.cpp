/*
 * Gives scripts two classes: handles to keyframe-animation models, with name and duration, and
 * keyframe-animation components, with animation and name. A component's animation() wraps its
 * model's animation in a model handle, or returns a bare object of the handle class when none is
 * set. modelNameNative is exported for asset handles as well, and namedModel picks the class id to
 * unwrap from the actual class of this. Any function that cannot resolve its model or component
 * returns false.
 */
#include "script/api/QVScriptApiClasses.h"

#include "components/QVComponent.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"

// Keyframe animation models (handles, see QVScriptModelHandle) and keyframe animation
// components.

namespace {

constexpr QVScriptClassId kKeyframeAnimationModel = QVScriptClassId::KeyframeAnimationModel;
constexpr QVScriptClassId kKeyframeAnimation = QVScriptClassId::KeyframeAnimation;

// The model of a keyframe-animation handle or, for the asset handles sharing "name", of an asset handle.
std::shared_ptr<QVModel> namedModel(const QVNativeCall& call) {
    const JS::Value& self = call.args().thisv();
    // The real class of this picks the id passed to selfModel. Anything that is not an asset
    // handle, including a this that is not an object, is asked for as a keyframe-animation handle.
    const bool asset = self.isObject() && scriptClassOf(&self.toObject()) == QVScriptClassId::AssetModel;
    return call.selfModel(asset ? QVScriptClassId::AssetModel : kKeyframeAnimationModel);
}

bool duration(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // If selfModel or the kind cast gives nothing, && short-circuits and false is returned with no
    // value set.
    auto animation = modelKindCast<QVBaseModelKeyframeAnimation>(call.selfModel(kKeyframeAnimationModel));
    return animation && call.returnNumber(animation->getDuration());
}

// A handle even when the component names no animation: its functions then report "null reference".
bool animation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // A this that does not unwrap to a keyframe-animation component ends the call with false.
    QVComponent* component = call.self<QVComponent>(kKeyframeAnimation);
    if (!component) return false;
    // When the component's model is not a keyframe-animation model, model is null, animation stays
    // null, and the empty-handle path below is taken.
    auto model = modelCast<QVModelComponentKeyframeAnimation>(component->model());
    std::shared_ptr<QVModel> animation = model ? model->animation() : nullptr;
    if (animation) return call.returnObject(modelHandleToJs(*call.context(), kKeyframeAnimationModel, animation));
    return call.returnObject(call.context()->newObject(kKeyframeAnimationModel));
}

const JSFunctionSpec kKeyframeAnimationModelMethods[] = {
    scriptFunction<modelNameNative>("name", 0),
    scriptFunction<duration>("duration", 0),
    JS_FS_END,
};

const JSFunctionSpec kKeyframeAnimationMethods[] = {
    scriptFunction<animation>("animation", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

bool modelNameNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    std::shared_ptr<QVModel> model = namedModel(call);
    return model && call.returnString(model->name());
}

// Both definitions leave the second slot null and put their method table third.
const QVScriptClassDefinition kKeyframeAnimationModelClass{kKeyframeAnimationModel, nullptr,
                                                           kKeyframeAnimationModelMethods};
const QVScriptClassDefinition kKeyframeAnimationClass{kKeyframeAnimation, nullptr, kKeyframeAnimationMethods};
