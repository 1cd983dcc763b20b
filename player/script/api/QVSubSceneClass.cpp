#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The sub-scene component of a 3D entity: its root transform, animations and joints.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kSubScene = QVScriptClassId::SubScene;

const JSFunctionSpec kSubSceneMethods[] = {
    scriptStub<kSubScene>("position", 0),
    scriptStub<kSubScene>("setPosition", 1),
    scriptStub<kSubScene>("rotation", 0),
    scriptStub<kSubScene>("setRotation", 1),
    scriptStub<kSubScene>("rotationQuat", 0),
    scriptStub<kSubScene>("setRotationQuat", 1),
    scriptStub<kSubScene>("scale", 0),
    scriptStub<kSubScene>("setScale", 1),
    scriptStub<kSubScene>("playAnimation", 1),
    scriptStub<kSubScene>("stopAnimation", 1),
    scriptStub<kSubScene>("animations", 0),
    scriptStub<kSubScene>("isAnimationPlaying", 1),
    scriptStub<kSubScene>("animationTimeElapsed", 1),
    scriptStub<kSubScene>("animationSpeed", 1),
    scriptStub<kSubScene>("setAnimationSpeed", 2),
    scriptStub<kSubScene>("animationTransitionTime", 1),
    scriptStub<kSubScene>("setAnimationTransitionTime", 2),
    scriptStub<kSubScene>("jointTranslation", 1),
    scriptStub<kSubScene>("setJointTranslation", 2),
    scriptStub<kSubScene>("jointRotation", 1),
    scriptStub<kSubScene>("setJointRotation", 2),
    scriptStub<kSubScene>("jointRotationQuat", 1),
    scriptStub<kSubScene>("setJointRotationQuat", 2),
    scriptStub<kSubScene>("jointScale", 1),
    scriptStub<kSubScene>("setJointScale", 2),
    scriptStub<kSubScene>("jointWeight", 1),
    scriptStub<kSubScene>("setJointWeight", 2),
    scriptStub<kSubScene>("attachEntity", 2),
    scriptFunction<componentNameNative>("name", 0),
    scriptStub<kSubScene>("setColor", 3),
    scriptStub<kSubScene>("meshComponents", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kSubSceneClass{kSubScene, nullptr, kSubSceneMethods};
