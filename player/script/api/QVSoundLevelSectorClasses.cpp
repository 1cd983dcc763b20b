#include "script/api/QVScriptApiClasses.h"

#include "app/QVSound.h"
#include "components/QVComponentSound.h"
#include "model/components/events/QVModelComponentSound.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptNative.h"

// The sound component of a 3D entity and the level sections of a scene path.
// The level sector's natives are still stubs that report they are not implemented.

namespace {

constexpr QVScriptClassId kComponentSound = QVScriptClassId::ComponentSound;

// The component after the overlap notice: a component of independent one-shots
// is told it cannot be adjusted, and the call goes on. The notice is logged and
// cleared, so the call does not succeed with an exception pending.
QVComponentSound* soundComponent(const QVNativeCall& call) {
    auto* component = static_cast<QVComponentSound*>(call.self<QVComponent>(kComponentSound));
    if (!component) return nullptr;
    auto model = modelCast<QVModelComponentSound>(component->model());
    if (model && model->overlapping() && !model->looped()) {
        JS_ReportErrorUTF8(call.cx(), "%s", "Sound nodes can only be adjusted in runtime if they are looped or non-overlapping.");
        QVScriptCallGuard::reportPendingException(call.cx());
    }
    return component;
}

constexpr const char* kNoPlayer = "Sound Node has no actively playing Sound";

bool setVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - volume")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVComponentSound* component = soundComponent(call);
    if (!component) return false;
    if (!component->player()) return call.fail(kNoPlayer);
    component->player()->setVolume(call.floatNumber(0));
    return call.returnNothing();
}

bool volume(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentSound* component = soundComponent(call);
    if (!component) return false;
    if (!component->player()) return call.fail(kNoPlayer);
    return call.returnNumber(component->player()->getVolume());
}

bool isPlaying(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentSound* component = soundComponent(call);
    return component && call.returnBool(component->isPlaying());
}

const JSFunctionSpec kComponentSoundMethods[] = {
    scriptFunction<setVolume>("setVolume", 1),
    scriptFunction<volume>("volume", 0),
    scriptFunction<isPlaying>("isPlaying", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kLevelSector = QVScriptClassId::LevelSector;

const JSFunctionSpec kLevelSectorMethods[] = {
    scriptStub<kLevelSector>("name", 0),
    scriptStub<kLevelSector>("isRemoved", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentSoundClass{kComponentSound, nullptr, kComponentSoundMethods};
const QVScriptClassDefinition kLevelSectorClass{kLevelSector, nullptr, kLevelSectorMethods};
