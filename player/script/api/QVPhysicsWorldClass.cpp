/*
 * Gives scripts the physics world of a 3D scene, resolved from the call's `self` object as a
 * `QVDiscreteDynamicsWorld`. A query parses its arguments, builds a `QVPhysicsQueryFilter` from
 * the optional third argument, asks the world, and turns the `QVPhysicsQueryResult` into a script
 * object with `bodies` and `sensors` arrays. One shared `returnResult` serves both sphere and ray
 * queries; only the per-hit element builder differs. Sphere lists hold plain component objects,
 * while ray lists hold records carrying the hit point. The time and step values are read and
 * written straight through member pointers on the world.
 */
#include "script/api/QVScriptApiClasses.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <js/Object.h>

#include "components/QVComponentCollision.h"
#include "components/QVComponentPhysics3D.h"
#include "model/resources/assets/QVModelAsset.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

// The physics world of a 3D scene: sphere and ray queries in the world's own
// coordinates, its time warp and sub steps. Queries answer the components
// whose collision objects were hit: bodies and sensors.

namespace {

constexpr QVScriptClassId kPhysicsWorld = QVScriptClassId::PhysicsWorld;
// Used as both the type mask and the group mask when no filter narrows a query.
constexpr int kAllGroups = 7;

// The collision types a string filter names, by their mask bit.
struct TypeMask {
    const char* name;
    int mask;
};
constexpr TypeMask kTypeMasks[] = {{"kGround", 2},    {"kSensor", 4},  {"kEnemy", 16},
                                   {"kPlatform", 32}, {"kCoin", 64}, {"kCharacter", 128}};

// The filter of the third argument, or none; false after reporting. Rays
// ignore "kGround", which would hide the ground from them.
bool readFilter(const QVNativeCall& call, bool forRay, QVPhysicsQueryFilter& filter) {
    // The default is set before any other check, so a call without a filter, or with an unmatched
    // name, queries every group.
    filter = QVPhysicsQueryFilter::ofMask(kAllGroups, kAllGroups);
    if (call.count() < 3) return true;
    constexpr const char* kInvalid = "invalid filter, expecting type string/asset/entity";
    if (call.isString(2)) {
        const std::string name = call.string(2);
        // An unknown name leaves the default in place. The names are distinct, so at most one
        // entry matches: "kCoin" gives `ofMask(64, kAllGroups)`, while for a ray "kGround" is
        // passed over and the filter stays at the default.
        for (const TypeMask& type : kTypeMasks)
            if (name == type.name && !(forRay && type.mask == 2)) filter = QVPhysicsQueryFilter::ofMask(type.mask, kAllGroups);
        return true;
    }
    if (call.isInstance(2, QVScriptClassId::AssetModel)) {
        auto asset = std::dynamic_pointer_cast<QVModelAsset>(call.modelArg(2, QVScriptClassId::AssetModel));
        // A failed cast returns false without a message of its own.
        if (!asset) return false;
        filter = QVPhysicsQueryFilter::ofAsset(asset);
        return true;
    }
    if (call.isInstance(2, QVScriptClassId::Entity)) {
        auto* entity = call.nativeArg<QVEntityAssetCc>(2, QVScriptClassId::Entity);
        if (!entity) return false;
        filter = QVPhysicsQueryFilter::ofEntity(entity);
        return true;
    }
    // Anything other than a string, an Asset or an Entity is rejected.
    return call.fail(kInvalid);
}

// Position, radius, the world and the filter of the two sphere queries.
QVDiscreteDynamicsWorld* sphereQuery(const QVNativeCall& call, engine::Vec3& position, QVPhysicsQueryFilter& filter) {
    // Returns null after reporting, so each caller only needs to test the pointer.
    if (call.count() != 2 && call.count() != 3) {
        call.fail("expecting 2 arguments. position, radius, filter:optional");
        return nullptr;
    }
    if (!call.isObject(0) || !call.isNumber(1)) {
        call.fail("expecting 1 Vec3 and 1 number argument");
        return nullptr;
    }
    jsToVec3(*call.context(), call.arg(0), position);
    // The world is resolved before the filter is read, so a missing `self` stops the call before
    // the third argument is looked at.
    auto* world = call.self<QVDiscreteDynamicsWorld>(kPhysicsWorld);
    return world && readFilter(call, false, filter) ? world : nullptr;
}

bool checkSphereCollision(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec3 position;
    QVPhysicsQueryFilter filter;
    QVDiscreteDynamicsWorld* world = sphereQuery(call, position, filter);
    // The radius is arg 1 narrowed to float; a null world makes the native fail instead of
    // returning false to the script.
    return world && call.returnBool(world->checkSphereCollision(position, call.floatNumber(1), filter));
}

// A null component maps to a null object rather than being dereferenced.
JSObject* twinOf(const QVComponent* component) { return component ? component->jsObject() : nullptr; }

// An element of a sphere query's lists: the component's object.
template <class Component>
bool componentElement(JSContext*, const std::pair<Component*, engine::Vec3>& hit, const QVNativeCall&,
                      JS::MutableHandleValue value) {
    value.setObjectOrNull(twinOf(hit.first));
    return true;
}

// An element of a ray's lists: the component's object and the hit point.
template <class Component>
bool hitElement(JSContext* cx, const std::pair<Component*, engine::Vec3>& hit, const QVNativeCall& call,
                JS::MutableHandleValue value) {
    // Each ray hit becomes its own plain object, so a failed allocation ends the array build
    // early.
    JS::RootedObject item(cx, JS_NewPlainObject(cx));
    if (!item) return false;
    JS::RootedValue object(cx, JS::ObjectOrNullValue(twinOf(hit.first)));
    JS::RootedValue point(cx, JS::ObjectOrNullValue(vec3ToJs(*call.context(), hit.second)));
    defineRecordField(cx, item, "object", object);
    defineRecordField(cx, item, "hitPoint", point);
    value.setObject(*item);
    return true;
}

template <class Element>
bool returnResult(const QVNativeCall& call, const QVPhysicsQueryResult& result, const Element& element) {
    JSContext* cx = call.cx();
    JS::RootedObject record(cx, JS_NewPlainObject(cx));
    if (!record) return false;
    // Both lists use the same element builder, and a failed array becomes a null field value.
    JS::RootedValue bodies(cx, JS::ObjectOrNullValue(newScriptArray(
                                   cx, result.bodies.size(),
                                   [&](std::size_t i, JS::MutableHandleValue v) { return element(cx, result.bodies[i], call, v); })));
    JS::RootedValue sensors(cx, JS::ObjectOrNullValue(newScriptArray(
                                    cx, result.sensors.size(),
                                    [&](std::size_t i, JS::MutableHandleValue v) { return element(cx, result.sensors[i], call, v); })));
    defineRecordField(cx, record, "bodies", bodies);
    defineRecordField(cx, record, "sensors", sensors);
    return call.returnObject(record);
}

bool getSphereCollisions(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    engine::Vec3 position;
    QVPhysicsQueryFilter filter;
    QVDiscreteDynamicsWorld* world = sphereQuery(call, position, filter);
    if (!world) return false;
    const QVPhysicsQueryResult result = world->getSphereCollisions(position, call.floatNumber(1), filter);
    // The lambda is generic, so one callable takes the element type of either list.
    return returnResult(call, result, [](JSContext* c, const auto& hit, const QVNativeCall& n, JS::MutableHandleValue v) {
        return componentElement(c, hit, n, v);
    });
}

bool rayTest(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Two points are required; a filter may follow as a third argument.
    if (call.count() != 2 && call.count() != 3) return call.fail("expecting 3 arguments. from, to, filter:optional");
    if (!call.isObject(0) || !call.isObject(1)) return call.fail("expecting Vec3 arguments");
    engine::Vec3 from, to;
    jsToVec3(*call.context(), call.arg(0), from);
    jsToVec3(*call.context(), call.arg(1), to);
    auto* world = call.self<QVDiscreteDynamicsWorld>(kPhysicsWorld);
    QVPhysicsQueryFilter filter;
    // The filter is read with `forRay` set, which leaves the ground out of the named types.
    if (!world || !readFilter(call, true, filter)) return false;
    const QVPhysicsQueryResult result = world->rayTest(from, to, filter);
    return returnResult(call, result, [](JSContext* c, const auto& hit, const QVNativeCall& n, JS::MutableHandleValue v) {
        return hitElement(c, hit, n, v);
    });
}

// The template argument picks the float field, so one body serves each getter in the table.
template <float QVDiscreteDynamicsWorld::*Value>
bool readValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    auto* world = call.self<QVDiscreteDynamicsWorld>(kPhysicsWorld);
    return world && call.returnNumber(world->*Value);
}

// A value that is not a number stores the number rule's reading of it (NaN).
template <float QVDiscreteDynamicsWorld::*Value>
bool setValue(const QVNativeCall& call, const char* countText, bool numbersOnly) {
    if (!call.expectCount(1, countText)) return false;
    if (numbersOnly && !call.isNumber(0)) return call.fail("expecting number argument");
    auto* world = call.self<QVDiscreteDynamicsWorld>(kPhysicsWorld);
    if (!world) return false;
    // Writes straight into the world's field; no range is enforced here.
    world->*Value = call.floatNumber(0);
    return call.returnNothing();
}

bool setTimeWarp(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Only `setTimeStep` passes false, so it alone accepts a non-number.
    return setValue<&QVDiscreteDynamicsWorld::timeWarp>(QVNativeCall(cx, argc, vp), "expecting 1 argument - timeWarp", true);
}

bool setSubSteps(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setValue<&QVDiscreteDynamicsWorld::subSteps>(QVNativeCall(cx, argc, vp), "expecting 1 argument - steps", true);
}

bool setTimeStep(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setValue<&QVDiscreteDynamicsWorld::timeWarp>(QVNativeCall(cx, argc, vp), "expecting 1 argument - timeStep", false);
}

const JSFunctionSpec kPhysicsWorldMethods[] = {
    scriptFunction<checkSphereCollision>("checkSphereCollision", 2),
    scriptFunction<getSphereCollisions>("getSphereCollisions", 2),
    scriptFunction<rayTest>("rayTest", 2),
    scriptFunction<readValue<&QVDiscreteDynamicsWorld::timeWarp>>("timeWarp", 0),
    scriptFunction<setTimeWarp>("setTimeWarp", 1),
    scriptFunction<readValue<&QVDiscreteDynamicsWorld::subSteps>>("subSteps", 0),
    scriptFunction<setSubSteps>("setSubSteps", 1),
    scriptFunction<readValue<&QVDiscreteDynamicsWorld::timeWarp>>("timeStep", 0),
    scriptFunction<setTimeStep>("setTimeStep", 1),
    JS_FS_END,
};

}  // namespace

// The instance method table is passed in the third slot.
const QVScriptClassDefinition kPhysicsWorldClass{kPhysicsWorld, nullptr, kPhysicsWorldMethods};
