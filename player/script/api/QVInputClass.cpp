#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The pointer state, polled through static functions.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kInput = QVScriptClassId::Input;

const JSFunctionSpec kInputStaticMethods[] = {
    scriptStub<kInput>("hasTouch", 0),
    scriptStub<kInput>("startTouchPosition", 0),
    scriptStub<kInput>("currentTouchPosition", 0),
    scriptStub<kInput>("isMouseButtonPressed", 1),
    scriptStub<kInput>("mousePosition", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kInputClass{kInput, nullptr, nullptr, kInputStaticMethods};
