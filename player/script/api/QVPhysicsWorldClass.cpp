#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The physics world of a 3D scene.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kPhysicsWorld = QVScriptClassId::PhysicsWorld;

const JSFunctionSpec kPhysicsWorldMethods[] = {
    scriptStub<kPhysicsWorld>("checkSphereCollision", 2),
    scriptStub<kPhysicsWorld>("getSphereCollisions", 2),
    scriptStub<kPhysicsWorld>("rayTest", 2),
    scriptStub<kPhysicsWorld>("timeWarp", 0),
    scriptStub<kPhysicsWorld>("setTimeWarp", 1),
    scriptStub<kPhysicsWorld>("subSteps", 0),
    scriptStub<kPhysicsWorld>("setSubSteps", 1),
    scriptStub<kPhysicsWorld>("timeStep", 0),
    scriptStub<kPhysicsWorld>("setTimeStep", 1),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kPhysicsWorldClass{kPhysicsWorld, nullptr, kPhysicsWorldMethods};
