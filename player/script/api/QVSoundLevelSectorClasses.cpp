#include "script/api/QVSoundLevelSectorClasses.h"

#include <js/Object.h>

#include "script/QVBaseScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/api/QVScriptApiClasses.h"

// The sound component of a 3D entity and the level sections of a scene path.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kComponentSound = QVScriptClassId::ComponentSound;

const JSFunctionSpec kComponentSoundMethods[] = {
    scriptStub<kComponentSound>("setVolume", 1),
    scriptStub<kComponentSound>("volume", 0),
    scriptStub<kComponentSound>("isPlaying", 0),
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

JSObject* levelSectorToJs(QVBaseScriptContext& context, int sectionId) {
    JSObject* object = context.newObject(kLevelSector);
    if (object) JS::SetReservedSlot(object, 0, JS::Int32Value(sectionId));
    return object;
}

std::optional<int> levelSectorIdOf(JSObject* object) {
    if (!object || scriptClassOf(object) != kLevelSector) return std::nullopt;
    const JS::Value& id = JS::GetReservedSlot(object, 0);
    return id.isInt32() ? id.toInt32() : 0;
}
