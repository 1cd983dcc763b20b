#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The linker entity joining the bodies of two entities.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kLinker = QVScriptClassId::Linker;

const JSFunctionSpec kLinkerMethods[] = {
    scriptStub<kLinker>("remove", 0),
    scriptStub<kLinker>("isRemoved", 0),
    scriptStub<kLinker>("type", 0),
    scriptStub<kLinker>("setType", 1),
    scriptStub<kLinker>("position", 0),
    scriptStub<kLinker>("setPosition", 1),
    scriptStub<kLinker>("hingeAxis", 0),
    scriptStub<kLinker>("setHingeAxis", 1),
    scriptStub<kLinker>("entityA", 0),
    scriptStub<kLinker>("entityB", 0),
    scriptStub<kLinker>("setEntities", 2),
    scriptStub<kLinker>("init", 0),
    scriptStub<kLinker>("isMotorEnabled", 0),
    scriptStub<kLinker>("enableMotor", 1),
    scriptStub<kLinker>("motorVelocity", 0),
    scriptStub<kLinker>("setMotorVelocity", 1),
    scriptStub<kLinker>("maxMotorImpulse", 0),
    scriptStub<kLinker>("setMaxMotorImpulse", 1),
    JS_FS_END,
};

const JSFunctionSpec kLinkerStaticMethods[] = {
    scriptStub<kLinker>("entityLinkers", 1),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kLinkerClass{kLinker, nullptr, kLinkerMethods, kLinkerStaticMethods};
