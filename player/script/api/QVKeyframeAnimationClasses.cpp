#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// Keyframe animation models (handles, see QVScriptModelHandle) and keyframe animation
// components.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kKeyframeAnimationModel = QVScriptClassId::KeyframeAnimationModel;

const JSFunctionSpec kKeyframeAnimationModelMethods[] = {
    scriptStub<kKeyframeAnimationModel>("name", 0),
    scriptStub<kKeyframeAnimationModel>("duration", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kKeyframeAnimation = QVScriptClassId::KeyframeAnimation;

const JSFunctionSpec kKeyframeAnimationMethods[] = {
    scriptStub<kKeyframeAnimation>("animation", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kKeyframeAnimationModelClass{kKeyframeAnimationModel, nullptr, kKeyframeAnimationModelMethods};
const QVScriptClassDefinition kKeyframeAnimationClass{kKeyframeAnimation, nullptr, kKeyframeAnimationMethods};
