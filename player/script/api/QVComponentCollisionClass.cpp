/*
 * Exposes the collision component to script as a class whose methods are native functions listed
 * in a table and bound to the class id by the definition at the end. Each native wraps its
 * arguments in a QVNativeCall, checks the argument count and then the kinds, then fetches the
 * component from the calling object. It returns false as soon as any step fails, so the component
 * is never touched after a failed check. The shape methods come from QVShapeNatives built around
 * selfCollision. The affected-asset pair hands its work to the shared applyAffectedAsset and
 * returnAffectedAsset helpers.
 */
#include "script/api/QVScriptApiClasses.h"

#include "components/QVComponentCollision.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/api/QVScenePathClass.h"
#include "script/api/QVShapeNatives.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityLevelPathCc.h"

// The collision component of a 3D entity: its shape, mesh, affected assets and
// state; and the "isRemoved" and "parentEntity" other classes share.

namespace {

// The class id each native here passes to call.self, so only objects registered under this id
// yield a component.
constexpr QVScriptClassId kComponentCollision = QVScriptClassId::ComponentCollision;

// The twin's slot holds the component as every component's does.
QVComponentCollision* selfCollision(const QVNativeCall& call) {
    // The downcast is unchecked and relies on objects of this class id being backed by a
    // QVComponentCollision.
    return static_cast<QVComponentCollision*>(call.self<QVComponent>(kComponentCollision));
}

using Shape = QVShapeNatives<QVComponentCollision, selfCollision>;

// Shared shape of the zero-argument natives: count check, then component, then work. A null
// component returns false without running work, and otherwise the work's own result becomes the
// native's result.
template <class Work>
bool withCollision(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentCollision* collision = selfCollision(call);
    return collision && work(call, *collision);
}

// The count is checked before the kind, so setActive(true, true) fails with the count message. The
// flag goes straight to setEnabled.
bool setActive(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - boolean")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    QVComponentCollision* collision = selfCollision(call);
    if (!collision) return false;
    collision->setEnabled(call.boolean(0));
    return call.returnNothing();
}

// The level path has no twin: it answers a new "ScenePath" object of its scene.
bool collisionObject(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withCollision(cx, argc, vp, [](const QVNativeCall& call, QVComponentCollision& collision) {
        // The last collided entity may be null, and dynamic_cast of a null pointer yields null, so
        // that case takes the twinOf branch.
        const QVEntityCc* entity = collision.lastCollidedEntity();
        // A level path with no scene also falls through to twinOf instead of building a ScenePath.
        if (dynamic_cast<const QVEntityLevelPathCc*>(entity) && entity->scene())
            return call.returnObject(scenePathToJs(*call.context(), *entity->scene()));
        return call.returnObject(twinOf(entity));
    });
}

// Takes no arguments; the component rebuilds its shape from its current settings.
bool rebuildShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withCollision(cx, argc, vp, [](const QVNativeCall& call, QVComponentCollision& collision) {
        collision.rebuildShape();
        return call.returnNothing();
    });
}

// A kind's name or an "Asset Model" object; a changed value re-enters an enabled sensor.
bool setAffectedAsset(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Null is rejected on its own before the kind test so it gets a distinct message. Any other
    // non-string that is not an AssetModel instance fails the kind test.
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - group or asset")) return false;
    if (call.arg(0).isNull()) return call.fail("asset cannot be null");
    if (!call.isString(0) && !call.isInstance(0, QVScriptClassId::AssetModel))
        return call.fail("expecting string argument");
    // Both setters, the type-name one first and the model one second, are handed to the shared
    // helper together with the call.
    QVComponentCollision* collision = selfCollision(call);
    return collision && applyAffectedAsset<QVComponentCollision, &QVComponentCollision::setAffectedAssetType,
                                           &QVComponentCollision::setAffectedAsset>(call, *collision);
}

// The helper receives the filter, the model and the type name together, so the answer's form
// depends on the component's current filter.
bool affectedAsset(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withCollision(cx, argc, vp, [](const QVNativeCall& call, QVComponentCollision& collision) {
        return returnAffectedAsset(call, collision.affectedAssetFilter(), collision.affectedAssetModel(),
                                   collision.affectedAssetTypeName());
    });
}

}  // namespace

// Answers true when this is not an object or the object has no private pointer left. It checks no
// class id, so any class's table can list it.
bool isRemovedNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    const JS::Value& self = call.args().thisv();
    return call.returnBool(!self.isObject() || !scriptPrivate(&self.toObject()));
}

// Accepts an object of either component class. It answers null when the component has no entity
// asset, and fails only on a wrong count or a wrong object.
bool parentEntityNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    auto* component = call.self<QVComponent>({kComponentCollision, QVScriptClassId::ComponentPhysics3D});
    if (!component) return false;
    QVEntityAssetCc* entity = component->getEntityAsset();
    return call.returnObject(entity ? entity->jsObject() : nullptr);
}

namespace {

// The numbers are the script-visible arities only; each native checks its own argument count.
// collisionObject is registered under two names and so behaves identically under both.
const JSFunctionSpec kComponentCollisionMethods[] = {
    scriptFunction<setActive>("setActive", 1),
    scriptFunction<collisionObject>("collisionObject", 0),
    scriptFunction<collisionObject>("collisionEntity", 0),
    scriptFunction<rebuildShape>("rebuildShape", 0),
    scriptFunction<Shape::setShapeType>("setShapeType", 1),
    scriptFunction<Shape::shapeType>("shapeType", 0),
    scriptFunction<Shape::setShapeVector<Shape::storePosition>>("setShapePosition", 3),
    scriptFunction<Shape::shapeVector<Shape::positionOf>>("shapePosition", 0),
    scriptFunction<Shape::setShapeVector<Shape::storeRotation>>("setShapeRotation", 3),
    scriptFunction<Shape::shapeVector<Shape::rotationOf>>("shapeRotation", 0),
    scriptFunction<Shape::setShapeVector<Shape::storeScale>>("setShapeScale", 3),
    scriptFunction<Shape::shapeVector<Shape::scaleOf>>("shapeScale", 0),
    scriptFunction<Shape::setMesh>("setMesh", 1),
    scriptFunction<Shape::mesh>("mesh", 0),
    scriptFunction<setAffectedAsset>("setAffectedAsset", 1),
    scriptFunction<affectedAsset>("affectedAsset", 0),
    scriptFunction<parentEntityNative>("parentEntity", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

// Binds the class id to the method table.
const QVScriptClassDefinition kComponentCollisionClass{kComponentCollision, nullptr, kComponentCollisionMethods};
