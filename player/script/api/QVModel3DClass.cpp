#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The mesh component of a 3D entity.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kModel3D = QVScriptClassId::Model3D;

const JSFunctionSpec kModel3DMethods[] = {
    scriptStub<kModel3D>("position", 0),
    scriptStub<kModel3D>("rotation", 0),
    scriptStub<kModel3D>("rotationQuat", 0),
    scriptStub<kModel3D>("scale", 0),
    scriptStub<kModel3D>("setPosition", 1),
    scriptStub<kModel3D>("setRotation", 1),
    scriptStub<kModel3D>("setRotationQuat", 1),
    scriptStub<kModel3D>("setScale", 1),
    scriptStub<kModel3D>("setTexture", 1),
    scriptStub<kModel3D>("setTextureScale", 2),
    scriptStub<kModel3D>("textureScale", 0),
    scriptStub<kModel3D>("setTextureOffset", 2),
    scriptStub<kModel3D>("textureOffset", 0),
    scriptStub<kModel3D>("setColor", 1),
    scriptStub<kModel3D>("color", 0),
    scriptStub<kModel3D>("setMesh", 1),
    scriptStub<kModel3D>("mesh", 0),
    scriptStub<kModel3D>("localAABB", 0),
    scriptStub<kModel3D>("transformedAABB", 0),
    scriptStub<kModel3D>("worldAABB", 0),
    scriptStub<kModel3D>("transformedOBB", 0),
    scriptStub<kModel3D>("worldOBB", 0),
    scriptStub<kModel3D>("setVisible", 1),
    scriptStub<kModel3D>("isVisible", 0),
    scriptStub<kModel3D>("isRemoved", 0),
    scriptStub<kModel3D>("setReceiveShadows", 1),
    scriptStub<kModel3D>("receivesShadows", 0),
    scriptStub<kModel3D>("setCastShadow", 1),
    scriptStub<kModel3D>("castsShadow", 0),
    scriptStub<kModel3D>("globalDepth", 0),
    scriptStub<kModel3D>("setGlobalDepth", 1),
    scriptFunction<componentNameNative>("name", 0),
    scriptStub<kModel3D>("blending", 0),
    scriptStub<kModel3D>("setBlending", 1),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kModel3DClass{kModel3D, nullptr, kModel3DMethods};
