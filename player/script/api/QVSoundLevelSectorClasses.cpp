/*
 * Binds two script classes: the sound component of a 3D entity and the level-section handle. Each
 * sound native resolves `this` through soundComponent and then works on the component's player.
 * soundComponent logs a notice for a sound that overlaps and is not looped, but still returns the
 * component. LevelSector objects keep only a section id in reserved slot 0: levelSectorToJs writes
 * it and levelSectorIdOf reads it back. Each sector native looks that id up in the path of the 3D
 * scene that is running, so a handle stays usable after its section is gone.
 */
#include "script/api/QVSoundLevelSectorClasses.h"

#include <js/Object.h>

#include "app/QVSound.h"
#include "components/QVComponentSound.h"
#include "model/components/events/QVModelComponentSound.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptNative.h"
#include "script/api/QVScriptApiClasses.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/path/QVScenePath.h"

// The sound component of a 3D entity and the level sections of a scene path.

namespace {

constexpr QVScriptClassId kComponentSound = QVScriptClassId::ComponentSound;

// The component after the overlap notice: a component of independent one-shots
// is told it cannot be adjusted, and the call goes on. The notice is logged and
// cleared, so the call does not succeed with an exception pending.
QVComponentSound* soundComponent(const QVNativeCall& call) {
    // A null result makes each caller return false, with no failure text of its own.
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

// The arguments are checked before `this` is resolved, so a wrong count or a non-number fails
// before the component is looked at.
bool setVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - volume")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVComponentSound* component = soundComponent(call);
    if (!component) return false;
    // Both volume natives need an active player and fail with kNoPlayer without one.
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

// Needs no player: the component itself answers, so this works where volume and setVolume fail
// with kNoPlayer.
bool isPlaying(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentSound* component = soundComponent(call);
    return component && call.returnBool(component->isPlaying());
}

// The number after each name is the function length scripts see; name is the shared component
// native.
const JSFunctionSpec kComponentSoundMethods[] = {
    scriptFunction<setVolume>("setVolume", 1),
    scriptFunction<volume>("volume", 0),
    scriptFunction<isPlaying>("isPlaying", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kLevelSector = QVScriptClassId::LevelSector;

// The section id of `this` and the running 3D scene's path; false after reporting.
bool sectorAndPath(const QVNativeCall& call, int& id, const QVScenePath*& path) {
    // id is written only once both checks pass. A caller that gets false must not use id or path.
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    const JS::Value self = call.args().thisv();
    // A non-object `this`, or an object of another class, gives no id and the "null reference"
    // failure.
    const std::optional<int> held = self.isObject() ? levelSectorIdOf(&self.toObject()) : std::nullopt;
    if (!held) return call.fail("null reference");
    auto* scene = dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
    path = scene ? scene->getScenePath() : nullptr;
    if (!path) return call.fail("no world is running");
    id = *held;
    return true;
}

bool sectorName(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    int id = 0;
    const QVScenePath* path = nullptr;
    if (!sectorAndPath(call, id, path)) return false;
    // A section the path has dropped is reported as a null reference, so getSectionName only sees
    // ids the path still holds.
    if (!path->containsSection(id)) return call.fail("null reference");
    return call.returnString(path->getSectionName(id));
}

// True once the path has dropped the section.
bool sectorRemoved(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    int id = 0;
    const QVScenePath* path = nullptr;
    // A foreign `this` or a missing world fails instead of answering, so true always means the
    // running path lacks the id.
    return sectorAndPath(call, id, path) && call.returnBool(!path->containsSection(id));
}

const JSFunctionSpec kLevelSectorMethods[] = {
    scriptFunction<sectorName>("name", 0),
    scriptFunction<sectorRemoved>("isRemoved", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentSoundClass{kComponentSound, nullptr, kComponentSoundMethods};
const QVScriptClassDefinition kLevelSectorClass{kLevelSector, nullptr, kLevelSectorMethods};

JSObject* levelSectorToJs(QVBaseScriptContext& context, int sectionId) {
    JSObject* object = context.newObject(kLevelSector);
    // The id goes into reserved slot 0, the slot levelSectorIdOf reads. A failed allocation
    // returns null and writes no slot.
    if (object) JS::SetReservedSlot(object, 0, JS::Int32Value(sectionId));
    return object;
}

std::optional<int> levelSectorIdOf(JSObject* object) {
    // The class is checked before slot 0 is read, so the slot of an object of another class is
    // never read.
    if (!object || scriptClassOf(object) != kLevelSector) return std::nullopt;
    const JS::Value& id = JS::GetReservedSlot(object, 0);
    return id.isInt32() ? id.toInt32() : 0;
}
