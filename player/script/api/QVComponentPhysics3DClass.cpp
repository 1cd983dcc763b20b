#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The rigid body of a 3D entity: type, state, motion, shape and collision data.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kComponentPhysics3D = QVScriptClassId::ComponentPhysics3D;

const JSFunctionSpec kComponentPhysics3DMethods[] = {
    scriptStub<kComponentPhysics3D>("setActive", 1),
    scriptStub<kComponentPhysics3D>("setDynamic", 1),
    scriptStub<kComponentPhysics3D>("setType", 1),
    scriptStub<kComponentPhysics3D>("setCreated", 1),
    scriptStub<kComponentPhysics3D>("type", 0),
    scriptStub<kComponentPhysics3D>("setPhysics", 1),
    scriptStub<kComponentPhysics3D>("isPhysics", 0),
    scriptStub<kComponentPhysics3D>("setCollisionGroup", 1),
    scriptStub<kComponentPhysics3D>("collisionGroup", 0),
    scriptStub<kComponentPhysics3D>("activateBody", 0),
    scriptStub<kComponentPhysics3D>("setLinearVelocity", 3),
    scriptStub<kComponentPhysics3D>("linearVelocity", 0),
    scriptStub<kComponentPhysics3D>("setAngularVelocity", 3),
    scriptStub<kComponentPhysics3D>("angularVelocity", 0),
    scriptStub<kComponentPhysics3D>("rebuildShape", 0),
    scriptStub<kComponentPhysics3D>("disableDeactivation", 1),
    scriptStub<kComponentPhysics3D>("predictedPosition", 1),
    scriptStub<kComponentPhysics3D>("setLinearFactor", 3),
    scriptStub<kComponentPhysics3D>("linearFactor", 0),
    scriptStub<kComponentPhysics3D>("setAngularFactor", 3),
    scriptStub<kComponentPhysics3D>("angularFactor", 0),
    scriptStub<kComponentPhysics3D>("setRestitution", 1),
    scriptStub<kComponentPhysics3D>("restitution", 0),
    scriptStub<kComponentPhysics3D>("setGravity", 3),
    scriptStub<kComponentPhysics3D>("setFriction", 1),
    scriptStub<kComponentPhysics3D>("friction", 0),
    scriptStub<kComponentPhysics3D>("gravity", 0),
    scriptStub<kComponentPhysics3D>("setShapeType", 1),
    scriptStub<kComponentPhysics3D>("shapeType", 0),
    scriptStub<kComponentPhysics3D>("setMesh", 1),
    scriptStub<kComponentPhysics3D>("mesh", 0),
    scriptStub<kComponentPhysics3D>("setMass", 1),
    scriptStub<kComponentPhysics3D>("mass", 0),
    scriptStub<kComponentPhysics3D>("parentEntity", 0),
    scriptStub<kComponentPhysics3D>("setShapePosition", 3),
    scriptStub<kComponentPhysics3D>("shapePosition", 0),
    scriptStub<kComponentPhysics3D>("setShapeRotation", 3),
    scriptStub<kComponentPhysics3D>("shapeRotation", 0),
    scriptStub<kComponentPhysics3D>("setShapeScale", 3),
    scriptStub<kComponentPhysics3D>("shapeScale", 0),
    scriptStub<kComponentPhysics3D>("collisionData", 0),
    scriptStub<kComponentPhysics3D>("hasCollision", 1),
    scriptStub<kComponentPhysics3D>("setAffectedAsset", 1),
    scriptStub<kComponentPhysics3D>("affectedAsset", 0),
    scriptStub<kComponentPhysics3D>("clearVelocities", 0),
    scriptFunction<componentNameNative>("name", 0),
    scriptStub<kComponentPhysics3D>("setLinearDamping", 1),
    scriptStub<kComponentPhysics3D>("linearDamping", 0),
    scriptStub<kComponentPhysics3D>("setAngularDamping", 1),
    scriptStub<kComponentPhysics3D>("angularDamping", 0),
    scriptStub<kComponentPhysics3D>("setFrictionCutoff", 1),
    scriptStub<kComponentPhysics3D>("frictionCutoff", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentPhysics3DClass{kComponentPhysics3D, nullptr, kComponentPhysics3DMethods};
