/*
 * Natives for the Linker script class and its static entityLinkers lookup. Getters and
 * argument-free actions go through withLinker, which requires zero arguments and resolves `this`
 * as a QVEntityLinkerCc; one-argument setters go through setLinker, which checks the count, then
 * the kind, then `this`, before applying. The setters only store type, pivot, axis and ends on the
 * linker, and init calls buildJoint to build from them. Ends are handed to scripts as their script
 * objects, found through jsObject.
 */
#include "script/api/QVScriptApiClasses.h"

#include <vector>

#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"

// The linker entity of a 3D scene: a joint between two entities' bodies whose
// type, pivot, axis and ends take effect when it is built again ("init"), and
// the motor of a hinge.

namespace {

constexpr QVScriptClassId kLinker = QVScriptClassId::Linker;
// The class id checked on the entity arguments of setEntities and entityLinkers.
constexpr QVScriptClassId kEntity = QVScriptClassId::Entity;

template <class Answer>
bool withLinker(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVEntityLinkerCc* linker = call.self<QVEntityLinkerCc>(kLinker);
    // False with no message from here when `this` is not a linker; `answer` runs only on a linker
    // that was found.
    return linker && answer(call, *linker);
}

template <class Read, class Apply>
bool setLinker(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText, const Read& read,
               const Apply& apply) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, countText)) return false;
    // The argument kind is checked before `this`, so a wrong argument is reported even on a wrong
    // `this`.
    if (!read(call)) return false;
    QVEntityLinkerCc* linker = call.self<QVEntityLinkerCc>(kLinker);
    if (!linker) return false;
    apply(call, *linker);
    return call.returnNothing();
}

bool readString(const QVNativeCall& call) { return call.isString(0) || call.fail("expecting string argument"); }
// Any object passes; jsToVec3 reads its fields later in vec3Arg.
bool readVec3(const QVNativeCall& call) { return call.isObject(0) || call.fail("expecting Vec3 argument"); }
bool readNumber(const QVNativeCall& call) { return call.isNumber(0) || call.fail("expecting number argument"); }
bool readBool(const QVNativeCall& call) { return call.isBool(0) || call.fail("expecting boolean argument"); }

engine::Vec3 vec3Arg(const QVNativeCall& call) {
    engine::Vec3 value;
    jsToVec3(*call.context(), call.arg(0), value);
    return value;
}

bool returnVec3(const QVNativeCall& call, const engine::Vec3& value) {
    return call.returnObject(vec3ToJs(*call.context(), value));
}

// A missing end gives a null pointer, which returnObject receives as is.
JSObject* twinOf(const QVEntityCc* entity) { return entity ? entity->jsObject() : nullptr; }

bool remove(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        // The linker is marked through markRemoved; no joint call is made here.
        linker.markRemoved();
        return call.returnNothing();
    });
}

bool type(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        // Returns the joint type string as the linker holds it.
        return call.returnString(linker.jointType());
    });
}

bool setType(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLinker(cx, argc, vp, "expecting 1 argument - type", readString,
                     [](const QVNativeCall& call, QVEntityLinkerCc& linker) { linker.setJointType(call.string(0)); });
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        // The pivot is returned as stored, with no division by a world scale.
        return returnVec3(call, linker.pivot());
    });
}

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLinker(cx, argc, vp, "expecting 1 argument - pos", readVec3,
                     [](const QVNativeCall& call, QVEntityLinkerCc& linker) { linker.setPivot(vec3Arg(call)); });
}

bool hingeAxis(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        return returnVec3(call, linker.hingeAxis());
    });
}

bool setHingeAxis(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLinker(cx, argc, vp, "expecting 1 argument - axis", readVec3,
                     [](const QVNativeCall& call, QVEntityLinkerCc& linker) { linker.setHingeAxis(vec3Arg(call)); });
}

bool entityA(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        return call.returnObject(twinOf(linker.endA()));
    });
}

bool entityB(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        return call.returnObject(twinOf(linker.endB()));
    });
}

// Null is told apart from other values that are not entities, undefined among them.
bool setEntities(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 argument - entityA, entityB")) return false;
    // Either null argument fails here before any class check, so it gets a message of its own.
    if (call.arg(0).isNull() || call.arg(1).isNull()) return call.fail("one of argument is null");
    if (!call.isInstance(0, kEntity) || !call.isInstance(1, kEntity)) return call.fail("expecting Entity arguments");
    QVEntityLinkerCc* linker = call.self<QVEntityLinkerCc>(kLinker);
    if (!linker) return false;
    // Both ends must yield an asset-entity native; if either fails, the linker's ends are left
    // unchanged.
    auto* a = call.nativeArg<QVEntityAssetCc>(0, kEntity);
    if (!a) return false;
    auto* b = call.nativeArg<QVEntityAssetCc>(1, kEntity);
    if (!b) return false;
    // Both ends change together; the joint follows them only after init.
    linker->setEntities(a, b);
    return call.returnNothing();
}

bool init(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        // Builds the joint from the values the setters above have stored.
        linker.buildJoint();
        return call.returnNothing();
    });
}

bool isMotorEnabled(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        // The motor state as the linker reports it.
        return call.returnBool(linker.isMotorEnabled());
    });
}

bool enableMotor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLinker(cx, argc, vp, "expecting 1 arguments - bool", readBool,
                     [](const QVNativeCall& call, QVEntityLinkerCc& linker) { linker.enableMotor(call.boolean(0)); });
}

bool motorVelocity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        return call.returnNumber(linker.motorVelocity());
    });
}

bool setMotorVelocity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLinker(cx, argc, vp, "expecting 1 argument - float", readNumber,
                     [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
                         // The number is read as a float before it reaches the linker.
                         linker.setMotorVelocity(call.floatNumber(0));
                     });
}

bool maxMotorImpulse(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withLinker(cx, argc, vp, [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
        return call.returnNumber(linker.maxMotorImpulse());
    });
}

bool setMaxMotorImpulse(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLinker(cx, argc, vp, "expecting 1 arguments - float", readNumber,
                     [](const QVNativeCall& call, QVEntityLinkerCc& linker) {
                         // Stored as given; nothing here checks the sign or range.
                         linker.setMaxMotorImpulse(call.floatNumber(0));
                     });
}

bool entityLinkers(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - entity")) return false;
    // The instance check comes before conversion, so a non-entity gets a message while a failed
    // conversion just returns false.
    if (!call.isInstance(0, kEntity)) return call.fail("expecting Entity argument");
    auto* entity = call.nativeArg<QVEntityAssetCc>(0, kEntity);
    if (!entity) return false;
    // The lookup is static, so it needs no linker object.
    const std::vector<QVEntityLinkerCc*> linkers = QVEntityLinkerCc::findLinkersOf(entity);
    // Each linker pointer converts to its QVJsObject base, so newTwinArray can build the array
    // from the generic list.
    const std::vector<const QVJsObject*> natives(linkers.begin(), linkers.end());
    // The array length is the number of linkers found, so an entity without linkers gives size
    // zero.
    return call.returnObject(newTwinArray(cx, natives.size(), natives));
}

// Instance methods of Linker objects; entityLinkers is not among them.
const JSFunctionSpec kLinkerMethods[] = {
    scriptFunction<remove>("remove", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<type>("type", 0),
    scriptFunction<setType>("setType", 1),
    scriptFunction<position>("position", 0),
    scriptFunction<setPosition>("setPosition", 1),
    scriptFunction<hingeAxis>("hingeAxis", 0),
    scriptFunction<setHingeAxis>("setHingeAxis", 1),
    scriptFunction<entityA>("entityA", 0),
    scriptFunction<entityB>("entityB", 0),
    scriptFunction<setEntities>("setEntities", 2),
    scriptFunction<init>("init", 0),
    scriptFunction<isMotorEnabled>("isMotorEnabled", 0),
    scriptFunction<enableMotor>("enableMotor", 1),
    scriptFunction<motorVelocity>("motorVelocity", 0),
    scriptFunction<setMotorVelocity>("setMotorVelocity", 1),
    scriptFunction<maxMotorImpulse>("maxMotorImpulse", 0),
    scriptFunction<setMaxMotorImpulse>("setMaxMotorImpulse", 1),
    JS_FS_END,
};

// Passed as the fourth field of the class definition, which the other classes in these files leave
// out.
const JSFunctionSpec kLinkerStaticMethods[] = {
    scriptFunction<entityLinkers>("entityLinkers", 1),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kLinkerClass{kLinker, nullptr, kLinkerMethods, kLinkerStaticMethods};
