#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// Every component without a class of its own.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kComponent = QVScriptClassId::Component;

const JSFunctionSpec kComponentMethods[] = {
    scriptStub<kComponent>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentClass{kComponent, nullptr, kComponentMethods};
