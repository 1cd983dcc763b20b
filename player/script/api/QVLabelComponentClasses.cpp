#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// Every component without a class of its own.

namespace {

constexpr QVScriptClassId kComponent = QVScriptClassId::Component;

const JSFunctionSpec kComponentMethods[] = {
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentClass{kComponent, nullptr, kComponentMethods};
