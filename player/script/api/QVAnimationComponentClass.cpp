#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The sprite-animation component of a 3D entity.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kAnimationComponent = QVScriptClassId::AnimationComponent;

const JSFunctionSpec kAnimationComponentMethods[] = {
    scriptStub<kAnimationComponent>("setPosition", 1),
    scriptStub<kAnimationComponent>("position", 0),
    scriptStub<kAnimationComponent>("setRotation", 1),
    scriptStub<kAnimationComponent>("rotation", 0),
    scriptStub<kAnimationComponent>("setRotationQuat", 1),
    scriptStub<kAnimationComponent>("rotationQuat", 0),
    scriptStub<kAnimationComponent>("setScale", 1),
    scriptStub<kAnimationComponent>("scale", 0),
    scriptStub<kAnimationComponent>("setAnimation", 1),
    scriptStub<kAnimationComponent>("animation", 0),
    scriptStub<kAnimationComponent>("localAABB", 0),
    scriptStub<kAnimationComponent>("transformedAABB", 0),
    scriptStub<kAnimationComponent>("worldAABB", 0),
    scriptStub<kAnimationComponent>("transformedOBB", 0),
    scriptStub<kAnimationComponent>("worldOBB", 0),
    scriptStub<kAnimationComponent>("dimensions", 0),
    scriptStub<kAnimationComponent>("setVisible", 1),
    scriptStub<kAnimationComponent>("isVisible", 0),
    scriptStub<kAnimationComponent>("set3DMode", 1),
    scriptStub<kAnimationComponent>("is3DMode", 0),
    scriptStub<kAnimationComponent>("setBillboardMode", 1),
    scriptStub<kAnimationComponent>("isBillboardMode", 0),
    scriptStub<kAnimationComponent>("isRemoved", 0),
    scriptStub<kAnimationComponent>("globalDepth", 0),
    scriptStub<kAnimationComponent>("setGlobalDepth", 1),
    scriptStub<kAnimationComponent>("setColor", 3),
    scriptStub<kAnimationComponent>("color", 0),
    scriptStub<kAnimationComponent>("setDepth", 3),
    scriptStub<kAnimationComponent>("depth", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kAnimationComponentClass{kAnimationComponent, nullptr, kAnimationComponentMethods};
