#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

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
