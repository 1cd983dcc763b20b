#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The collision component of a 3D entity: its shape, mesh, affected assets and state.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kComponentCollision = QVScriptClassId::ComponentCollision;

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
    scriptStub<kComponentCollision>("parentEntity", 0),
    scriptStub<kComponentCollision>("isRemoved", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentCollisionClass{kComponentCollision, nullptr, kComponentCollisionMethods};
