#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// Component scripts reach their own component, its ports, scene and entity through
// "ComponentScript". Its natives and its constructor come with the script component.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kComponentScript = QVScriptClassId::ComponentScript;

const JSFunctionSpec kComponentScriptMethods[] = {
    scriptStub<kComponentScript>("emitSignal", 2),
    scriptStub<kComponentScript>("scene", 0),
    scriptStub<kComponentScript>("ui", 0),
    scriptStub<kComponentScript>("entity", 0),
    scriptStub<kComponentScript>("attribute", 1),
    scriptStub<kComponentScript>("attributeNames", 0),
    scriptStub<kComponentScript>("attributeType", 1),
    scriptStub<kComponentScript>("animation", 0),
    scriptStub<kComponentScript>("enableTouch", 2),
    scriptStub<kComponentScript>("connectedComponents", 1),
    scriptStub<kComponentScript>("inputSignals", 0),
    scriptStub<kComponentScript>("outputSignals", 0),
    scriptStub<kComponentScript>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentScriptClass{kComponentScript, guardedNative<notImplementedNative<kComponentScript>>, kComponentScriptMethods};
