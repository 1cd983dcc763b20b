#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The level path of a 3D scene.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kScenePath = QVScriptClassId::ScenePath;

const JSFunctionSpec kScenePathMethods[] = {
    scriptStub<kScenePath>("pathPosition", 0),
    scriptStub<kScenePath>("setPathPosition", 0),
    scriptStub<kScenePath>("pathSize", 0),
    scriptStub<kScenePath>("positionOnPath", 1),
    scriptStub<kScenePath>("anchorPosition", 0),
    scriptStub<kScenePath>("anchorRotationQuat", 0),
    scriptStub<kScenePath>("anchorAtPosition", 3),
    scriptStub<kScenePath>("setAutoPositionUpdate", 1),
    scriptStub<kScenePath>("pathTangent", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kScenePathClass{kScenePath, nullptr, kScenePathMethods};
