/*
 * Builds one JSClass per QVScriptClassId from a table of names and slot kinds, once per process on
 * first use, and looks up class, name and kind using the enum's value as an index. Classes whose
 * slot owns a heap value (Mat4, Quaternion, model handle) get a foreground finalizer that deletes
 * it; the rest get one reserved slot and no ops. Because every class lives in one static array,
 * scriptClassOf maps an object back to its id by checking whether its JSClass pointer falls inside
 * that array.
 */
#include "script/QVScriptClasses.h"

#include <array>
#include <functional>
#include <memory>

#include <js/Class.h>
#include <js/Object.h>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "model/QVModel.h"

namespace {

// The object owns its slot's value: the finalizer frees it when the collector
// takes the object (objects made without a value, such as prototypes, have none).
template <class T>
void finalizeOwned(JS::GCContext*, JSObject* object) {
    // For an object with nothing in its slot the pointer read is null, and the delete does
    // nothing.
    delete JS::GetMaybePtrFromReservedSlot<T>(object, 0);
}

constexpr JSClassOps opsFinalizing(JSFinalizeOp finalize) {
    // Of the class hooks, only the finalizer (the seventh) is set.
    return {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalize, nullptr, nullptr, nullptr};
}

const JSClassOps kMat4Ops = opsFinalizing(finalizeOwned<engine::Mat4>);
const JSClassOps kQuaternionOps = opsFinalizing(finalizeOwned<engine::Quaternion>);
const JSClassOps kModelHandleOps = opsFinalizing(finalizeOwned<std::weak_ptr<QVModel>>);

// Every class has exactly one reserved slot, slot 0.
constexpr std::uint32_t kPlainFlags = JSCLASS_HAS_RESERVED_SLOTS(1);
// The owning classes' finalizers run in the foreground, not on a background thread.
constexpr std::uint32_t kOwningFlags = JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE;

struct ClassRow {
    const char* name;
    QVScriptPrivate kind;
};

// In registration order, one row per QVScriptClassId.
constexpr std::array<ClassRow, kScriptClassCount> kClassRows = {{
    {"Component", QVScriptPrivate::NativeObject},
    {"Entity", QVScriptPrivate::NativeObject},
    {"Scene", QVScriptPrivate::NativeObject},
    {"ComponentScript", QVScriptPrivate::NativeObject},
    {"Mat4", QVScriptPrivate::Mat4},
    {"Quaternion", QVScriptPrivate::Quaternion},
    {"ComponentPhysics3D", QVScriptPrivate::NativeObject},
    {"Model3D", QVScriptPrivate::NativeObject},
    {"ComponentLabel", QVScriptPrivate::NativeObject},
    {"ComponentTrail", QVScriptPrivate::NativeObject},
    {"ComponentCollision", QVScriptPrivate::NativeObject},
    {"Node", QVScriptPrivate::NativeObject},
    {"Camera", QVScriptPrivate::NativeObject},
    {"ScenePath", QVScriptPrivate::SceneTwin},
    {"Animation", QVScriptPrivate::NativeObject},
    {"AnimationModel", QVScriptPrivate::ModelHandle},
    {"System", QVScriptPrivate::NativeObject},
    {"Ads", QVScriptPrivate::NativeObject},
    {"Button", QVScriptPrivate::NativeObject},
    {"Image", QVScriptPrivate::NativeObject},
    {"Ui", QVScriptPrivate::NativeObject},
    {"Linker", QVScriptPrivate::NativeObject},
    {"Physics World", QVScriptPrivate::NativeObject},
    {"Mesh Model", QVScriptPrivate::ModelHandle},
    {"AnimationComponent", QVScriptPrivate::NativeObject},
    {"Asset Model", QVScriptPrivate::ModelHandle},
    {"Label", QVScriptPrivate::NativeObject},
    {"Sun", QVScriptPrivate::NativeObject},
    {"Point Light", QVScriptPrivate::NativeObject},
    {"Spot Light", QVScriptPrivate::NativeObject},
    {"Input", QVScriptPrivate::NativeObject},
    {"Keyframe Animation Model", QVScriptPrivate::ModelHandle},
    {"Keyframe Animation", QVScriptPrivate::NativeObject},
    {"Sub Scene", QVScriptPrivate::NativeObject},
    {"ComponentSound", QVScriptPrivate::NativeObject},
    {"LevelSector", QVScriptPrivate::SectionId},
    {"SpriteModel", QVScriptPrivate::ModelHandle},
    {"TileSheetModel", QVScriptPrivate::ModelHandle},
    {"PerlinNoise", QVScriptPrivate::NativeObject},
    {"SoundModel", QVScriptPrivate::ModelHandle},
    {"BackgroundMusic", QVScriptPrivate::NativeObject},
    {"EntityModel", QVScriptPrivate::ModelHandle},
}};

JSClass makeClass(const ClassRow& row) {
    switch (row.kind) {
    case QVScriptPrivate::Mat4: return {row.name, kOwningFlags, &kMat4Ops, nullptr, nullptr, nullptr};
    case QVScriptPrivate::Quaternion: return {row.name, kOwningFlags, &kQuaternionOps, nullptr, nullptr, nullptr};
    case QVScriptPrivate::ModelHandle: return {row.name, kOwningFlags, &kModelHandleOps, nullptr, nullptr, nullptr};
    case QVScriptPrivate::NativeObject:
    case QVScriptPrivate::SceneTwin:
    case QVScriptPrivate::SectionId: break;
    }
    // NativeObject, SceneTwin and SectionId classes own nothing in their slot, so they get no ops
    // and no finalizer.
    return {row.name, kPlainFlags, nullptr, nullptr, nullptr, nullptr};
}

const std::array<JSClass, kScriptClassCount>& classes() {
    // Built once on the first call; the array's fixed addresses are what the engine keeps for each
    // class and what scriptClassOf compares against.
    static const std::array<JSClass, kScriptClassCount> all = [] {
        std::array<JSClass, kScriptClassCount> made{};
        for (std::size_t i = 0; i < kScriptClassCount; ++i) made[i] = makeClass(kClassRows[i]);
        return made;
    }();
    return all;
}

}  // namespace

// Indexes without a check, so id must be one of the enumerators, below kScriptClassCount.
const JSClass* scriptJsClass(QVScriptClassId id) { return &classes()[scriptClassIndex(id)]; }

const char* scriptClassName(QVScriptClassId id) { return kClassRows[scriptClassIndex(id)].name; }

QVScriptPrivate scriptClassPrivate(QVScriptClassId id) { return kClassRows[scriptClassIndex(id)].kind; }

std::optional<QVScriptClassId> scriptClassOf(JSObject* object) {
    if (!object) return std::nullopt;
    const JSClass* jsClass = JS::GetClass(object);
    const JSClass* first = classes().data();
    const std::less<const JSClass*> before;
    // std::less orders any two pointers, whereas a plain < between a pointer outside the array and
    // one inside it is unspecified.
    if (before(jsClass, first) || !before(jsClass, first + kScriptClassCount)) return std::nullopt;
    // Example: a Mat4 object's class is first + 4, giving index 4, which is QVScriptClassId::Mat4.
    return static_cast<QVScriptClassId>(jsClass - first);
}
