#include "script/api/QVScriptApiClasses.h"

#include "components/QVComponent.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityAssetCc.h"

// The collision component of a 3D entity: its shape, mesh, affected assets and state.
// Its natives but the shared ones are still stubs that report they are not implemented.

namespace {

constexpr QVScriptClassId kComponentCollision = QVScriptClassId::ComponentCollision;

}  // namespace

bool isRemovedNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    const JS::Value& self = call.args().thisv();
    return call.returnBool(!self.isObject() || !scriptPrivate(&self.toObject()));
}

bool parentEntityNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    auto* component = call.self<QVComponent>({kComponentCollision, QVScriptClassId::ComponentPhysics3D});
    if (!component) return false;
    QVEntityAssetCc* entity = component->getEntityAsset();
    return call.returnObject(entity ? entity->jsObject() : nullptr);
}

namespace {

const JSFunctionSpec kComponentCollisionMethods[] = {
    scriptStub<kComponentCollision>("setActive", 1),
    scriptStub<kComponentCollision>("collisionObject", 0),
    scriptStub<kComponentCollision>("collisionEntity", 0),
    scriptStub<kComponentCollision>("rebuildShape", 0),
    scriptStub<kComponentCollision>("setShapeType", 1),
    scriptStub<kComponentCollision>("shapeType", 0),
    scriptStub<kComponentCollision>("setShapePosition", 3),
    scriptStub<kComponentCollision>("shapePosition", 0),
    scriptStub<kComponentCollision>("setShapeRotation", 3),
    scriptStub<kComponentCollision>("shapeRotation", 0),
    scriptStub<kComponentCollision>("setShapeScale", 3),
    scriptStub<kComponentCollision>("shapeScale", 0),
    scriptStub<kComponentCollision>("setMesh", 1),
    scriptStub<kComponentCollision>("mesh", 0),
    scriptStub<kComponentCollision>("setAffectedAsset", 1),
    scriptStub<kComponentCollision>("affectedAsset", 0),
    scriptFunction<parentEntityNative>("parentEntity", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentCollisionClass{kComponentCollision, nullptr, kComponentCollisionMethods};
