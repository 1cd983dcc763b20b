#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// 2D text objects, and every component without a class of its own.
// The text objects' natives are still stubs that report they are not implemented.

namespace {

constexpr QVScriptClassId kLabel = QVScriptClassId::Label;

const JSFunctionSpec kLabelMethods[] = {
    scriptStub<kLabel>("setText", 1),
    scriptStub<kLabel>("setOpacity", 1),
    scriptStub<kLabel>("setPosition", 1),
    scriptStub<kLabel>("position", 0),
    scriptStub<kLabel>("dimensions", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kComponent = QVScriptClassId::Component;

const JSFunctionSpec kComponentMethods[] = {
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kLabelClass{kLabel, nullptr, kLabelMethods};
const QVScriptClassDefinition kComponentClass{kComponent, nullptr, kComponentMethods};
