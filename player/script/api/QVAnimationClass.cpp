#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// A sprite animation that a script places on a billboard under its entity.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kAnimation = QVScriptClassId::Animation;

const JSFunctionSpec kAnimationMethods[] = {
    scriptStub<kAnimation>("setPosition", 3),
    scriptStub<kAnimation>("position", 0),
    scriptStub<kAnimation>("setRotation", 3),
    scriptStub<kAnimation>("rotation", 0),
    scriptStub<kAnimation>("setScale", 3),
    scriptStub<kAnimation>("scale", 0),
    scriptStub<kAnimation>("setOpacity", 1),
    scriptStub<kAnimation>("setVisible", 1),
    scriptStub<kAnimation>("play", 1),
    scriptStub<kAnimation>("setFrame", 1),
    scriptStub<kAnimation>("dimensions", 0),
    scriptStub<kAnimation>("setViewPointOriented", 0),
    scriptStub<kAnimation>("setViewPlaneOriented", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kAnimationClass{kAnimation, guardedNative<notImplementedNative<kAnimation>>, kAnimationMethods};
