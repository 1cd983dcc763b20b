#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The platform: device, geometry, frame rate, saving, sound options, global events,
// haptics and purchases, through static functions.
// "os" answers nothing; every other native is still a stub that reports it is not
// implemented.

namespace {

constexpr QVScriptClassId kSystem = QVScriptClassId::System;

const JSFunctionSpec kSystemStaticMethods[] = {
    scriptFunction<noOpNative>("os", 0),
    scriptStub<kSystem>("save", 0),
    scriptStub<kSystem>("device", 0),
    scriptStub<kSystem>("requestReview", 0),
    scriptStub<kSystem>("screenSize", 0),
    scriptStub<kSystem>("frameSize", 0),
    scriptStub<kSystem>("screenOrigin", 0),
    scriptStub<kSystem>("sendHapticFeedback", 1),
    scriptStub<kSystem>("sendGlobalEvent", 2),
    scriptStub<kSystem>("purchase", 1),
    scriptStub<kSystem>("restorePurchases", 1),
    scriptStub<kSystem>("setMuteEffectsSound", 1),
    scriptStub<kSystem>("isMuteEffectsSound", 0),
    scriptStub<kSystem>("setMuteBackgroundSound", 1),
    scriptStub<kSystem>("isMuteBackgroundSound", 0),
    scriptStub<kSystem>("fps", 0),
    scriptStub<kSystem>("screenAdjustment", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kSystemClass{kSystem, nullptr, nullptr, kSystemStaticMethods};
