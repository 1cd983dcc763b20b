#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The camera entity of a 3D scene.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kCamera = QVScriptClassId::Camera;

const JSFunctionSpec kCameraMethods[] = {
    scriptStub<kCamera>("setProjectionMatrix", 1),
    scriptStub<kCamera>("setPosition", 3),
    scriptStub<kCamera>("position", 0),
    scriptStub<kCamera>("worldRotation", 0),
    scriptStub<kCamera>("worldPosition", 0),
    scriptStub<kCamera>("setWorldPosition", 3),
    scriptStub<kCamera>("setRotation", 3),
    scriptStub<kCamera>("setRotationQuat", 1),
    scriptStub<kCamera>("rotation", 0),
    scriptStub<kCamera>("rotationFollowSmooth", 0),
    scriptStub<kCamera>("setRotationFollowSmooth", 1),
    scriptStub<kCamera>("setPositionFollow", 1),
    scriptStub<kCamera>("followForce", 0),
    scriptStub<kCamera>("setFollowForce", 1),
    scriptStub<kCamera>("followOffset", 0),
    scriptStub<kCamera>("setFollowOffset", 1),
    scriptStub<kCamera>("followThreshold", 0),
    scriptStub<kCamera>("setFollowThreshold", 1),
    scriptStub<kCamera>("setFieldOfView", 1),
    scriptStub<kCamera>("fieldOfView", 0),
    scriptStub<kCamera>("setOrthoScale", 1),
    scriptStub<kCamera>("orthoScale", 0),
    scriptStub<kCamera>("setNearPlane", 1),
    scriptStub<kCamera>("nearPlane", 0),
    scriptStub<kCamera>("setFarPlane", 1),
    scriptStub<kCamera>("farPlane", 0),
    scriptStub<kCamera>("setProjection", 1),
    scriptStub<kCamera>("projection", 0),
    scriptStub<kCamera>("screenToWorld", 2),
    scriptStub<kCamera>("worldToScreen", 3),
    scriptStub<kCamera>("screenRay", 1),
    scriptStub<kCamera>("screenCenterRay", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kCameraClass{kCamera, nullptr, kCameraMethods};
